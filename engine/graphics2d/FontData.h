// The font manager's record of one loaded font: what it was asked for, the
// font itself (owned by the manager) and how many users hold it.
#pragma once

#include <cstdint>
#include <string>

namespace ka {

class Font;

struct FontData {
    std::string m_strName;    // the font name, without size
    std::uint32_t m_uSize;    // pixel size
    Font* m_pFont;            // owned by the manager
    std::uint32_t m_uRefCount;
    std::string m_strKey;     // name and size joined as "%s_%u", whole
};

}  // namespace ka
