/*
 * Copies a level file into an in-memory text stream, then reads it as a series of numeric chunk
 * ids. Each id goes with the stream to the owner's callback, which reads that chunk's body;
 * whatever it leaves is read as the next id. Reading stops at the end of the text, at a
 * non-numeric token or at an id beyond 32 bits.
 */
#include "engine/core/LevelLoader.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Loader.h"

#include <cstring>

namespace ka {

LevelLoader::LevelLoader(void* owner, Callback callback) : m_pOwner(owner), m_pCallback(callback) {}

LevelLoader::~LevelLoader() = default;

void LevelLoader::Load(std::string const& path)
{
    if (!BufferStream(path)) {
        return;
    }
    CreateElements();
    // Drops the text after one pass; a later CreateElements returns at once.
    m_pStream.reset();
}

bool LevelLoader::BufferStream(std::string const& path)
{
    m_strPath = path;
    std::uint32_t size = 0;
    void* const block = Loader::LoadFile(path, &size);
    if (block == nullptr) {
        AutomationPrintf("LevelLoader: cannot read level %s", path.c_str());
        return false;
    }
    char const* const text = static_cast<char const*>(block);
    void const* const zero = std::memchr(text, '\0', size);
    // The text ends at the first NUL byte, or takes the whole block if there is none: size 10 with
    // a NUL at 6 gives 6 characters.
    std::size_t const length = zero != nullptr ? static_cast<std::size_t>(static_cast<char const*>(zero) - text) : size;
    m_pStream.reset(new std::istringstream(std::string(text, length)));
    // The std::string copy owns the text, so the block can be released right away.
    Loader::UnloadFile(block);
    return true;
}

void LevelLoader::CreateElements()
{
    if (!m_pStream) {
        return;
    }
    std::istringstream& stream = *m_pStream;
    for (;;) {
        // Ids are 32-bit words as on the device, where "-1" reads as
        // 0xFFFFFFFF and anything beyond 32 bits fails to read.
        long long value = 0;
        stream >> value;
        if (stream.fail()) {
            if (!stream.eof()) {
                AutomationPrintf("LevelLoader: %s stops at a token that is not a chunk id", m_strPath.c_str());
            }
            return;
        }
        // Values in range are cast to 32 bits, so -1 becomes 0xFFFFFFFF.
        if (value > 0xFFFFFFFFll || value < -0xFFFFFFFFll) {
            AutomationPrintf("LevelLoader: %s stops at chunk id %lld, beyond 32 bits", m_strPath.c_str(), value);
            return;
        }
        // An id that runs to the very end of the text sets eof and is not passed on, so a last id
        // with nothing after it is skipped.
        if (stream.eof()) {
            return;
        }
        LoadElement(static_cast<std::uint32_t>(value));
    }
}

void LevelLoader::LoadElement(std::uint32_t id)
{
    // Without a callback, ids are still read but dropped.
    if (m_pCallback != nullptr && m_pStream) {
        m_pCallback(m_pOwner, this, id, *m_pStream);
    }
}

}  // namespace ka
