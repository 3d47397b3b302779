// The singleton through which every user obtains a bitmap font by name and
// pixel size: a font is loaded once, counted for each user and deleted when
// its last user releases it.
#pragma once

#include "engine/graphics2d/FontData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace ka {

class Font;

// Fonts are keyed by their whole "%s_%u" name, so no two names share a font;
// the records by font address are kept in a map of their own. Main thread
// only; loading needs the GL context.
class FontManager {
public:
    static FontManager* sm_pInstance;  // null before Create and after Destroy

    // Makes the manager unless it exists, and initialises it.
    static void Create();
    // Deletes the manager, if any, with every font it still holds.
    static void Destroy();
    static FontManager* Get() { return sm_pInstance; }

    virtual ~FontManager();
    FontManager(FontManager const&) = delete;
    FontManager& operator=(FontManager const&) = delete;

    // Nothing to set up.
    void Initialize();

    // The font of that name and size, loaded on first use, with one more
    // reference counted. Null (with a debug line) when its files are missing
    // or refused; nothing is kept then, so a later call tries again.
    Font* GetFont(char const* name, std::uint32_t size);
    // Gives one reference back; the last one unloads and deletes the font.
    // Null and fonts the manager does not hold are ignored.
    void ReleaseFont(Font* font);

    // References held on a font; 0 for a font the manager does not hold.
    std::uint32_t GetReferenceCount(Font const* font) const;
    // Fonts loaded now.
    std::size_t GetFontCount() const { return m_Fonts.size(); }

private:
    FontManager();

    std::map<std::string, FontData> m_Fonts;      // by name and size
    std::map<Font const*, std::string> m_Keys;    // font -> its key in m_Fonts
};

}  // namespace ka
