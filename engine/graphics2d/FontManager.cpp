/*
 * Keeps one Font per name-and-size key, counts its users and deletes it when the count falls back
 * to 0. m_Fonts holds the records by key, and m_Keys maps each font's address back to its key.
 * GetFont adds to both maps and ReleaseFont removes from both together, so every address in m_Keys
 * has its record in m_Fonts; ReleaseFont and GetReferenceCount rely on this.
 */
#include "engine/graphics2d/FontManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/Font.h"

namespace ka {

FontManager* FontManager::sm_pInstance = nullptr;

void FontManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new FontManager();
    }
    // Runs on every Create, including when the manager already exists.
    sm_pInstance->Initialize();
}

void FontManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

FontManager::FontManager() = default;

FontManager::~FontManager()
{
    // Users still holding fonts lose them with the manager.
    for (std::map<std::string, FontData>::value_type& entry : m_Fonts) {
        entry.second.m_pFont->UnLoad();
        delete entry.second.m_pFont;
    }
}

void FontManager::Initialize()
{
}

Font* FontManager::GetFont(char const* name, std::uint32_t size)
{
    if (name == nullptr) {
        AutomationPrintf("FontManager: no font name given\n");
        return nullptr;
    }
    std::string const key = Font::MakeBaseName(name, size);
    std::map<std::string, FontData>::iterator found = m_Fonts.find(key);
    if (found == m_Fonts.end()) {
        Font* const font = new Font(name, size);
        if (!font->IsLoaded()) {
            AutomationPrintf("FontManager: font %s not loaded\n", key.c_str());
            delete font;
            return nullptr;
        }
        // The record starts at 0 and the shared increment below makes it 1; a second
        // GetFont("title", 24) finds "title_24" and raises it to 2.
        found = m_Fonts.insert(std::make_pair(key, FontData{name, size, font, 0, key})).first;
        m_Keys[font] = key;
    }
    ++found->second.m_uRefCount;
    return found->second.m_pFont;
}

void FontManager::ReleaseFont(Font* font)
{
    if (font == nullptr) {
        return;
    }
    std::map<Font const*, std::string>::iterator const key = m_Keys.find(font);
    if (key == m_Keys.end()) {
        AutomationPrintf("FontManager: released a font it does not hold\n");
        return;
    }
    std::map<std::string, FontData>::iterator const record = m_Fonts.find(key->second);
    if (--record->second.m_uRefCount != 0) {
        return;
    }
    // Both entries are erased before the font is deleted, so neither map is left holding a deleted
    // address.
    m_Fonts.erase(record);
    m_Keys.erase(key);
    font->UnLoad();
    delete font;
}

std::uint32_t FontManager::GetReferenceCount(Font const* font) const
{
    std::map<Font const*, std::string>::const_iterator const key = m_Keys.find(font);
    if (key == m_Keys.end()) {
        return 0;
    }
    return m_Fonts.find(key->second)->second.m_uRefCount;
}

}  // namespace ka
