/*
 * Gives each package kind its behaviour. The application kind loads its three menu textures
 * through the texture manager and hands them back in its destructor. The Tamsel, Yarrib and
 * Plonkit loaders share one shape. ConfigRoot loads the configuration file from the folder set
 * beforehand with SetMicroModPath and finds the kind's root element. The two list kinds then pass
 * each child element to ReadItems, while Plonkit reads three counts directly off the root. A
 * missing file or root makes a loader return false before anything is read.
 */
#include "widget/Src/MediaCenter/MicroMods.h"

#include "widget/Src/External/tinyXml/tinyxmlAdd.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <cstdio>

MicroModSnorrel::~MicroModSnorrel() = default;
MicroModFlibbo::~MicroModFlibbo() = default;
MicroModQuenlow::~MicroModQuenlow() = default;
MicroModTamsel::~MicroModTamsel() = default;
MicroModYarrib::~MicroModYarrib() = default;
MicroModPlonkit::~MicroModPlonkit() = default;

char const* const kMicroModConfigFileName = "MicroModsConfig.xml";

// Texture pointers start null, so the destructor releases only what LoadMenuTexFrom actually
// loaded.
MicroModApplication::MicroModApplication()
    : MicroMod(eMMT_Application), mTexFontDesc(nullptr), mTexThumbnail(nullptr), mTexAnimation(nullptr)
{
}

MicroModApplication::~MicroModApplication()
{
    // Without the manager its textures went with it.
    GLTextureManager* const manager = Singleton<GLTextureManager, Tag_Singleton_Manual>::sInstancePtr();
    for (GLTexture** texture : {&mTexFontDesc, &mTexThumbnail, &mTexAnimation}) {
        if (manager != nullptr && *texture != nullptr) {
            manager->ReleaseTexture(*texture);
        }
        *texture = nullptr;
    }
}

bool MicroModApplication::LoadMenuTexFrom(std::string const& folder)
{
    struct Texture {
        GLTexture** field;
        char const* name;
    };
    // Names are appended directly, so folder must end in a separator: "pkg/" gives
    // "pkg/TexFontDesc".
    Texture const textures[] = {
        {&mTexFontDesc, "TexFontDesc"}, {&mTexThumbnail, "TexThumbnail"}, {&mTexAnimation, "TexAnimation"}};
    GLTextureManager& manager = gxGetTextureManager();
    // All three textures are tried even after one fails; the result only reports whether any was
    // missing.
    bool all = true;
    for (Texture const& texture : textures) {
        *texture.field = manager.LoadTextureNoExpand((folder + texture.name).c_str(), nullptr);
        if (*texture.field == nullptr) {
            // A package without one menu picture is still offered, without that picture.
            std::printf("[MicroModApplication] %s%s missing in package %s\n", folder.c_str(), texture.name,
                        mPackageId.c_str());
            all = false;
        }
    }
    return all;
}

namespace {

// The root element of the package's configuration file, or null.
TiXmlElement* ConfigRoot(TiXmlDocument& document, std::string const& folder, char const* rootName)
{
    // The file name is appended with no separator added. A load failure and a missing root element
    // both give null.
    if (!document.LoadFile((folder + kMicroModConfigFileName).c_str())) {
        return nullptr;
    }
    return document.FirstChildElement(rootName);
}

// Each child element of root in document order: its name child's text and
// its number child's value (0 when missing). Items without a name are skipped.
template <typename Item>
void ReadItems(TiXmlElement* root, char const* nameKey, char const* numberKey, HeapVector<Item>& items,
               std::string Item::*name, std::int32_t Item::*number)
{
    // The sibling walk visits element children only, in document order.
    for (TiXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        TiXmlElement const* const nameElement = child->FirstChildElement(nameKey);
        if (nameElement == nullptr || nameElement->GetText() == nullptr) {
            std::printf("[MicroMods] %s item without %s skipped\n", root->Value(), nameKey);
            continue;
        }
        // A fresh item per child, so nothing carries over from the previous child.
        Item item;
        item.*name = nameElement->GetText();
        GetTextElementValue<int>(child, numberKey, item.*number);
        items.push_back(item);
    }
}

}  // namespace

bool MicroModTamsel::LoadMicroModFromFile()
{
    // Emptied first, so a failed load leaves no missions from an earlier load.
    mMissions.clear();
    TiXmlDocument document;
    TiXmlElement* const root = ConfigRoot(document, mMicroModPath, "MissionList");
    if (root == nullptr) {
        return false;
    }
    ReadItems(root, "MissionName", "ElementNumber", mMissions, &TamselMission::mMissionName,
              &TamselMission::mElementNumber);
    return true;
}

bool MicroModYarrib::LoadMicroModFromFile()
{
    // Emptied first, so a failed load leaves no stories from an earlier load.
    mStories.clear();
    TiXmlDocument document;
    TiXmlElement* const root = ConfigRoot(document, mMicroModPath, "StoryList");
    if (root == nullptr) {
        return false;
    }
    ReadItems(root, "StoryName", "PageNumber", mStories, &YarribStory::mStoryName, &YarribStory::mPageNumber);
    return true;
}

bool MicroModPlonkit::LoadMicroModFromFile()
{
    // Unlike the list kinds, nothing is reset here: a failed load keeps the counts already held,
    // which are 0 for a new descriptor.
    TiXmlDocument document;
    TiXmlElement* const root = ConfigRoot(document, mMicroModPath, "MicroMods");
    if (root == nullptr) {
        return false;
    }
    // Each count is read from a direct child of the MicroMods root.
    GetTextElementValue<int>(root, "BrushNumber", mBrushNum);
    GetTextElementValue<int>(root, "StampNumber", mStampNum);
    GetTextElementValue<int>(root, "FrameNumber", mFrameNum);
    return true;
}
