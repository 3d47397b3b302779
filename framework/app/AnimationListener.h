// Turns the frame callbacks of one tile animation into function calls: each
// Update, every watched callback type with a pending value has the value
// cleared and then handed to every listener, in the order added.
#pragma once

#include <boost/function.hpp>

#include <cstdint>
#include <list>

namespace ka {
class TileAnimation;
}

namespace kafw {

class AnimationListener {
public:
    // Arguments: the animation, the callback type, the callback's value.
    typedef boost::function<void(ka::TileAnimation*, std::uint32_t, std::uint32_t)> Listener;

    explicit AnimationListener(ka::TileAnimation* animation) : m_pAnimation(animation) {}

    // Only callable functions belong here: an empty one throws when called.
    void AddListener(Listener listener);
    void RemoveAllListeners();
    // A type may be watched more than once; its value still arrives once.
    void AddCallbackType(std::uint32_t type);
    // Removes the first occurrence of the type.
    void RemoveCallbackType(std::uint32_t type);
    void Update();
    void CheckForCallback(std::uint32_t type);
    void SendCallback(Listener listener, ka::TileAnimation* animation, std::uint32_t type, std::uint32_t value);

private:
    std::list<Listener> m_Listeners;
    std::list<std::uint32_t> m_CallbackTypes;
    ka::TileAnimation* m_pAnimation;  // not owned
};

}  // namespace kafw
