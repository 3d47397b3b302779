// Reader of the level container: a text of chunks, each an unsigned decimal
// chunk id (the HashString of the chunk kind) followed by a body that the
// owner's callback reads from the same stream. Knows no chunk kinds itself.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace ka {

class LevelLoader {
public:
    // Called once per chunk with the owner given at construction; reads the
    // chunk's body and leaves the stream after it.
    typedef void (*Callback)(void* owner, LevelLoader* loader, std::uint32_t id, std::istringstream& stream);

    LevelLoader(void* owner, Callback callback);
    ~LevelLoader();
    LevelLoader(LevelLoader const&) = delete;
    LevelLoader& operator=(LevelLoader const&) = delete;

    // Dispatches every chunk of the file at path (a full path). A file that
    // cannot be read dispatches nothing. May be called again for another file.
    void Load(std::string const& path);
    // Reads the file's text, up to its end or its first zero byte, into a new
    // stream; false (and a debug line) when the file cannot be read.
    bool BufferStream(std::string const& path);
    // Reads ids and dispatches them until the text is used up, a token is not
    // an id, or an id ends the text (that last one is not dispatched).
    void CreateElements();
    void LoadElement(std::uint32_t id);

private:
    std::unique_ptr<std::istringstream> m_pStream;  // only during Load
    void* m_pOwner;
    Callback m_pCallback;
    std::string m_strPath;  // for messages
};

// The callback for member function M of owner class T: casts the owner back
// and calls M(loader, id, stream), dropping any result M returns.
//   LevelLoader loader(this, &LevelLoaderCallback<Scene, &Scene::OnChunk>);
template <class T, auto M>
void LevelLoaderCallback(void* owner, LevelLoader* loader, std::uint32_t id, std::istringstream& stream)
{
    (static_cast<T*>(owner)->*M)(loader, id, stream);
}

}  // namespace ka
