// Resource info files: the per-type record files, "resid.bin", the pruning of
// records whose files are gone, the folder scan of specific-folder photos and
// the XML twin of the record files.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/File/File.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/ResInfoFile.h"

#include "platform/AtomicFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <vector>

namespace {

// Holds the id counters of all types together; SaveResInfo rewrites it whenever any type is saved.
char const* const kResIdFileName = "resid.bin";

// The whole file, or false when it cannot be opened (an empty file gives no bytes).
bool ReadWholeFile(std::string const& path, std::vector<std::uint8_t>& bytes)
{
    File file(path.c_str(), "rb");
    if (!file.isOpened()) {
        return false;
    }
    bytes.clear();
    File::FBuffer buffer;
    // A failed read also leaves bytes empty and still returns true, so it looks like an empty
    // file.
    if (file.readFile2Buf(&buffer)) {
        bytes.assign(buffer.data, buffer.data + buffer.size);
        File::releaseFileBuf(&buffer);
    }
    return true;
}

// These types hold a full path in mResName, so their name is never rebuilt from the id.
bool KeepsItsStoredName(std::int32_t type)
{
    return type == eRT_UnSharePhoto || type == eRT_SpecificFolderArt || type == eRT_SpecificFolderAudio;
}

}  // namespace

std::string MediaCenter::GetResInfoFolder(EResType type) const
{
    PV_ASSERT(mArchiver);
    // Scrapbook records live under the player's data path and all others under the file index
    // path; the check file and resid.bin follow the same choice.
    return type == eRT_ScrapBook ? mArchiver->mPlayerDataPath : mArchiver->mFileIndexPath;
}

// Other types load their file first and repair afterwards, because the repair looks up and deletes
// records in the loaded list. Specific-folder photos are never read from a file; the list is
// rebuilt from the folder's *.jpg names.
void MediaCenter::InitResInfo(EResType type, std::string const& folder)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    if (type != eRT_SpecificFolderPhoto) {
        LoadResInfo(type);
        CheckResInfo(type);
        return;
    }
    std::vector<std::string> names;
    mArchiver->GetAllFileNameInPath(folder, "*.jpg", names, 0);
    ResInfoList& list = mResInfoLists[type];
    list.clear();
    std::int32_t position = 0;
    for (std::string const& name : names) {
        ResInfo record;
        record.mResType = eRT_SpecificFolderPhoto;
        // Ids are positions in the listing, so a.jpg and b.jpg get 0 and 1, and ids can change
        // between scans.
        record.mResID = position++;
        record.mResName = folder + "/" + name;
        list.push_back(std::move(record));
    }
}

void MediaCenter::LoadResInfo(EResType type)
{
    LoadResInfoFromBin(type);
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(GetResInfoFolder(type) + kResIdFileName, bytes)) {
        return;
    }
    // The entry index is the type number, and every counter goes to RefreshMaxIdIndex, not only
    // this type's.
    std::vector<std::uint32_t> const counters = ResInfoFile::ParseResId(bytes.data(), bytes.size());
    for (std::size_t index = 0; index < counters.size(); ++index) {
        // A counter equal to kLastResId is still accepted.
        if (counters[index] > static_cast<std::uint32_t>(kLastResId)) {
            // No id is that high: only damage makes it.
            std::printf("Id counter %u of type %d out of range, ignored:%s%s\n", static_cast<unsigned>(counters[index]),
                        static_cast<int>(index), GetResInfoFolder(type).c_str(), kResIdFileName);
            continue;
        }
        RefreshMaxIdIndex(static_cast<EResType>(index), static_cast<std::int32_t>(counters[index]));
    }
}

void MediaCenter::LoadResInfoFromBin(EResType type)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    ResInfoList& list = mResInfoLists[type];
    // Cleared first, so a missing file, a foreign version or a file shorter than its header leaves
    // the type with no records.
    list.clear();
    std::string const path = GetResInfoFolder(type) + scResInfoSaveFileName[type] + ".bin";
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::printf("Open File Failed:%s\n", path.c_str());
        return;
    }
    std::vector<ResInfo> items;
    switch (ResInfoFile::Parse(bytes.data(), bytes.size(), scResFileVersion[type], items)) {
    case ResInfoFile::ePR_ForeignVersion:
        std::printf("File version is not same:%s\n", path.c_str());
        return;
    case ResInfoFile::ePR_TooShort:
        std::printf("Res info file shorter than its header:%s\n", path.c_str());
        return;
    case ResInfoFile::ePR_Truncated:
    case ResInfoFile::ePR_DamagedItem:
        // The whole items before the damage are kept.
        std::printf("Res info file damaged after %u items:%s\n", static_cast<unsigned>(items.size()), path.c_str());
        break;
    case ResInfoFile::ePR_Complete:
        break;
    }
    // Every record is kept whatever it names: the lists are shared by every
    // title and player, and a list read and saved again must hold them all.
    for (ResInfo& record : items) {
        if (record.mResID < 0) {
            // Only damage makes these; the records after them are whole.
            std::printf("Res info record %d of type %d skipped:%s\n", static_cast<int>(record.mResID),
                        static_cast<int>(record.mResType), path.c_str());
            continue;
        }
        RefreshMaxIdIndex(type, record.mResID);
        list.push_back(std::move(record));
    }

    bool pruned = false;
    // Names of types without a stored name are rebuilt from the id, except scrapbook folders,
    // because naming one through GenerateResName creates its folder for the current title. Records
    // whose files are gone are erased (erase returns the next iterator), and the file is saved
    // once after the loop.
    for (ResInfoListIt it = list.begin(); it != list.end();) {
        if (!KeepsItsStoredName(it->mResType)) {
            if (it->mResType != eRT_ScrapBook) {
                it->mResName = GenerateResName(it->mResType, it->mResID);
            }
            if (IsResCorrupted(*it)) {
                it = list.erase(it);
                pruned = true;
                continue;
            }
        }
        ++it;
    }
    if (pruned) {
        std::puts("Res Corrupted, Refresh the *.bin file");
        SaveResInfo(type);
    }
    // Scrapbook lists are sorted after loading, matching the sort SaveResInfoToBin does before
    // writing.
    if (type == eRT_ScrapBook) {
        SortDrammelResInfo();
    }
}

// Writes the type's record file first, then resid.bin with all counters through the atomic open.
// If resid.bin cannot be opened, it is skipped without a message.
void MediaCenter::SaveResInfo(EResType type)
{
    SaveResInfoToBin(type);
    std::vector<std::uint8_t> const bytes = ResInfoFile::SerializeResId(mMaxIdIndex);
    std::FILE* const file = fopenAtomic((GetResInfoFolder(type) + kResIdFileName).c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    fcloseAtomic(file);
}

void MediaCenter::SaveResInfoToBin(EResType type)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    std::string const path = GetResInfoFolder(type) + scResInfoSaveFileName[type] + ".bin";
    File file(path.c_str(), "wb");
    if (!file.isOpened()) {
        std::printf("Open File Failed:%s\n", path.c_str());
        return;
    }
    // Sorted before serializing, so memory and file share one order.
    if (type == eRT_ScrapBook) {
        SortDrammelResInfo();
    }
    std::vector<std::uint8_t> const bytes = ResInfoFile::Serialize(scResFileVersion[type], type, mResInfoLists[type]);
    // The record file is opened plainly rather than through the atomic open, and the write result
    // is not checked.
    file.write(bytes.data(), 1, bytes.size());
}

// Scrapbook records need dataFile.json in their folder. Photos, art and video need the main file
// and its thumbnail, and video also its cover. Any other type never counts as corrupted.
bool MediaCenter::IsResCorrupted(ResInfo const& record) const
{
    PV_ASSERT(mArchiver);
    if (record.mResType == eRT_ScrapBook) {
        return !mArchiver->IsFileExist(record.mResName + "/dataFile.json");
    }
    if (record.mResType != eRT_Photo && record.mResType != eRT_Video && record.mResType != eRT_Art) {
        return false;
    }
    std::string const main = mResFolders[record.mResType] + record.mResName;
    if (!mArchiver->IsFileExist(main) || !mArchiver->IsFileExist(GetThumbImageName(main))) {
        return true;
    }
    return record.mResType == eRT_Video && !mArchiver->IsFileExist(GetCoverPhotoName(main));
}

// Writes one root element carrying the version, plus one item per record. Which attributes an item
// gets depends on the list's type, not the record's. The file always goes to the file index path,
// scrapbook lists included, and the document frees the elements linked into it.
void MediaCenter::SaveResInfoToXml(EResType type)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    TiXmlDocument document;
    TiXmlElement* const root = new TiXmlElement(scResInfoXmlNodeName[type]);
    document.LinkEndChild(root);
    root->SetAttribute(scResInfoXmlAttriVersion, scResFileVersion[type]);
    for (ResInfo const& record : mResInfoLists[type]) {
        TiXmlElement* const item = new TiXmlElement(scResInfoXmlItemName[type]);
        root->LinkEndChild(item);
        item->SetAttribute(scResInfoXmlAttriResID, record.mResID);
        item->SetAttribute(scResInfoXmlAttriType, record.mResType);
        item->SetAttribute(scResInfoXmlAttriViewMode, record.mViewMode);
        switch (type) {
        case eRT_Photo:
        case eRT_Art:
            // Photos and art carry their size, audio and video their length as a double, and the
            // name-keeping types add their stored path.
            item->SetAttribute(scResInfoXmlAttriWidth, record.mImgWidth);
            item->SetAttribute(scResInfoXmlAttriHeight, record.mImgHeight);
            break;
        case eRT_Audio:
        case eRT_Video:
            item->SetDoubleAttribute(scResInfoXmlAttriLength, record.mLength);
            break;
        case eRT_UnSharePhoto:
        case eRT_SpecificFolderArt:
            item->SetAttribute(scResInfoXmlAttriWidth, record.mImgWidth);
            item->SetAttribute(scResInfoXmlAttriHeight, record.mImgHeight);
            item->SetAttribute(scResInfoXmlAttriName, record.mResName.c_str());
            break;
        case eRT_SpecificFolderAudio:
            item->SetAttribute(scResInfoXmlAttriName, record.mResName.c_str());
            break;
        default:
            break;
        }
    }
    document.SaveFile((mArchiver->mFileIndexPath + scResInfoSaveFileName[type] + ".xml").c_str());
}

// Reads back what SaveResInfoToXml writes. A missing file, a missing root or a version mismatch
// leaves the cleared list empty; an absent version attribute stays 0 and is compared as 0.
void MediaCenter::LoadResInfoFromXml(EResType type)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    ResInfoList& list = mResInfoLists[type];
    list.clear();
    std::string const path = mArchiver->mFileIndexPath + scResInfoSaveFileName[type] + ".xml";
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) {
        return;
    }
    TiXmlElement const* const root = document.RootElement();
    if (root == nullptr) {
        return;
    }
    int version = 0;
    root->QueryIntAttribute(scResInfoXmlAttriVersion, &version);
    if (version != scResFileVersion[type]) {
        std::printf("File version is not same:%s\n", path.c_str());
        return;
    }
    std::vector<bool> storedBookName;
    for (TiXmlElement const* item = root->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
        // Elements with any other name are passed over.
        if (item->ValueStr() != scResInfoXmlItemName[type]) {
            continue;
        }
        ResInfo record;
        int id = -1;
        int resType = eRT_Invalid;
        item->QueryIntAttribute(scResInfoXmlAttriResID, &id);
        item->QueryIntAttribute(scResInfoXmlAttriType, &resType);
        // An absent id or type attribute leaves -1 or eRT_Invalid, so this check also drops items
        // that lack them.
        if (id < 0 || resType <= eRT_Invalid || resType >= eRT_Num) {
            // Only damage makes these; the item is left out.
            std::printf("Res info item without a valid id or type skipped:%s\n", path.c_str());
            continue;
        }
        record.mResID = id;
        RefreshMaxIdIndex(type, id);
        record.mResType = static_cast<EResType>(resType);
        // Missing optional attributes leave the record's defaults in place.
        item->QueryIntAttribute(scResInfoXmlAttriViewMode, &record.mViewMode);
        double length = 0.0;
        char const* name = nullptr;
        switch (type) {
        case eRT_Photo:
        case eRT_Art:
            item->QueryIntAttribute(scResInfoXmlAttriWidth, &record.mImgWidth);
            item->QueryIntAttribute(scResInfoXmlAttriHeight, &record.mImgHeight);
            break;
        case eRT_Audio:
        case eRT_Video:
            item->QueryDoubleAttribute(scResInfoXmlAttriLength, &length);
            record.mLength = static_cast<float>(length);
            break;
        case eRT_UnSharePhoto:
        case eRT_SpecificFolderArt:
            item->QueryIntAttribute(scResInfoXmlAttriWidth, &record.mImgWidth);
            item->QueryIntAttribute(scResInfoXmlAttriHeight, &record.mImgHeight);
            name = item->Attribute(scResInfoXmlAttriName);
            break;
        case eRT_SpecificFolderAudio:
            name = item->Attribute(scResInfoXmlAttriName);
            break;
        default:
            break;
        }
        if (name != nullptr) {
            record.mResName = name;
        }
        list.push_back(std::move(record));
        // One flag per pushed record, on a list cleared above, so the loop below walks both in
        // step.
        storedBookName.push_back(name != nullptr && list.back().mResType == eRT_ScrapBook);
    }
    // A book's folder stored with it (in a list of another type) stays, as in
    // the binary form; making one would create it for the current title.
    std::vector<bool>::const_iterator stored = storedBookName.begin();
    for (ResInfo& record : list) {
        // Stored names of the three name-keeping types and stored book folders are kept; every
        // other record is renamed from its id.
        if (!KeepsItsStoredName(record.mResType) && !*stored) {
            record.mResName = GenerateResName(record.mResType, record.mResID);
        }
        ++stored;
    }
}
