// A hull's veto on its contacts, and the thunk that turns a member function
// into its callback.
#pragma once

namespace ka {

struct CollisionInfo;

// Owned by whoever installs it with SetResolveHandler. Returning false drops
// both the response and the notifications of that contact.
struct ResolveHandler {
    void* m_pObject;
    bool (*m_pCallback)(void* object, CollisionInfo const& info);
};

// Callback of a resolve handler whose object is a T: calls M on it.
template <typename T, bool (T::*M)(CollisionInfo const&)>
bool ResolveHandlerCallback(void* object, CollisionInfo const& info)
{
    return (static_cast<T*>(object)->*M)(info);
}

}  // namespace ka
