// The media store's start-up readers: a type's resource info file, its check
// file and "resid.bin", loaded and repaired as the recorder does at every
// start, every kept record asked for its pictures (directly where its type
// has them, and through the store's look-ups by id), the list saved and read
// back, and a new record asked for. The run ends when the store stops, when
// it deletes what none of its resources could be (anything but a file in a
// media folder of types 0 to 3, a ".wav" file in some player's local-data
// folder, not the one all players share, a book folder "SD-<player>-<n>" of
// the player's with what it holds, or the check file), when the list loses a
// record the file held (other than
// the one an interrupted operation names, or one whose files are gone), when
// a saved list reads back otherwise, or when a new record's id is not a
// fresh one.
//   input: the type (first byte, modulo 9), then the three files, each behind
//   its 4-byte length
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/BinaryWriter.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/QM/KvArchive.h"
#include "widget/Src/MediaCenter/ResInfoFile.h"

#include "platform/control/PlatformControl.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

namespace {

class StoreOwner : public GameManager {
public:
    explicit StoreOwner(Archive* archive) { mArchiver = archive; }
};

// What a saved record must keep.
typedef std::tuple<ResID, int, std::int32_t, std::int32_t, std::int32_t, std::uint32_t, std::string, std::int32_t>
    RecordFields;

RecordFields FieldsOf(ResInfo const& record)
{
    std::uint32_t length;
    std::memcpy(&length, &record.mLength, sizeof length);
    return RecordFields(record.mResID, record.mResType, record.mViewMode, record.mImgWidth, record.mImgHeight, length,
                        record.mResName, record.mVersion);
}

std::vector<RecordFields> Fields(ResInfoList const& list)
{
    std::vector<RecordFields> fields;
    for (ResInfo const& record : list) {
        fields.push_back(FieldsOf(record));
    }
    return fields;
}

bool HasThumbnail(EResType type)
{
    return type != eRT_Audio && type != eRT_SpecificFolderArt && type != eRT_SpecificFolderAudio;
}

void PutOrRemove(std::string const& path, fuzz::Bytes const& bytes)
{
    if (bytes.empty()) {
        std::remove(path.c_str());
    } else {
        testsupport::WriteFile(path, bytes);
    }
}

[[noreturn]] void Fail(char const* what, std::string const& detail = std::string())
{
    std::fprintf(stderr, "media store fuzz: %s%s\n", what, detail.c_str());
    std::abort();
}

// Files that are none of the store's resources: beside the working folder,
// save games, their copies and a book's data file named by no book folder.
char const* const kKeepers[] = {
    "Title/victim",
    "LocalData/0/OTHER-PKG/SaveGame.bin",
    "LocalData/0/GAME-0001/SaveGame.bin",
    "LocalData/0/GAME-0001/SaveGame.bin.bak",
    "LocalData/0/GAME-0001/SaveGame.bin.damaged",
    "LocalData/0/Book/dataFile.json",
    "LocalData/0/GAME-0001/Keep/dataFile.json",
    "LocalData/1/GAME-0001/SaveGame.bin",
    "LocalData/0/OTHER-PKG/SD-0-1/dataFile.json",
    "LocalData/0/GAME-0001/Audio/Recording.wav",
    "LocalData/1/GAME-0001/Audio/Recording.wav",
    "LocalData/Shared/Music/qmwgaudio_1.wav",
    "LocalData/Shared/FileIndex/qmwgaudio_1.wav",
    "LocalData/Other/Audio/Recording.wav",
};

namespace fs = std::filesystem;

// Every file and folder below the device root (true for a folder), links not followed.
typedef std::map<fs::path, bool> Entries;

Entries ListEntries(std::string const& root)
{
    Entries entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        entries[it->path().lexically_normal()] = it->is_directory(error);
    }
    return entries;
}

std::string DeviceRoot()
{
    return fs::path(fuzz::TitlePath()).parent_path().string();
}

// path relative to folder when it lies strictly below it, else empty.
fs::path Below(fs::path const& path, std::string const& folder)
{
    fs::path const relative = path.lexically_relative(fs::path(folder).lexically_normal());
    return relative.empty() || *relative.begin() == ".." || relative == "." ? fs::path() : relative;
}

bool EndsWithWav(std::string const& name)
{
    if (name.size() < 4) {
        return false;
    }
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tail == ".wav";
}

// Players' local-data folders are named by their ids in decimal; the one all
// players share is not.
bool IsPlayerFolder(std::string const& name)
{
    std::size_t const digits = name.size() > 1 && name[0] == '-' ? 1 : 0;
    if (name.size() <= digits || name.size() > 10 + digits || (name[digits] == '0' && name.size() > digits + 1) ||
        name == "-2") {
        return false;
    }
    return std::all_of(name.begin() + digits, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Fails on any entry gone that none of the store's resources could be.
void CheckDeletions(Entries const& before, EResType type, KvArchive const& archive, MediaCenter const& store,
                    std::string const& checkFile)
{
    Entries const after = ListEntries(DeviceRoot());
    fs::path const localData = fs::path(DeviceRoot()) / "LocalData";
    std::string const book = "SD-" + std::to_string(archive.mPlayerId) + "-";
    for (auto const& entry : before) {
        fs::path const& path = entry.first;
        if (after.count(path) != 0 || path == fs::path(checkFile).lexically_normal()) {
            continue;
        }
        // A recording: a WAVE file in some player's folder (named by the id).
        fs::path const inLocalData = Below(path, localData.string());
        bool made = type == eRT_SpecificFolderAudio && !entry.second && EndsWithWav(path.filename().string()) &&
                    std::distance(inLocalData.begin(), inLocalData.end()) >= 2 &&
                    IsPlayerFolder(inLocalData.begin()->string());
        // A book's folder tree, whole.
        for (fs::path const& part : Below(path, archive.mPlayerDataPath)) {
            made = made || (type == eRT_ScrapBook && part.string().rfind(book, 0) == 0);
        }
        // A file of the type's own media folder.
        made = made || (type <= eRT_Art && !Below(path, store.GetResFolder(type)).empty());
        if (!made) {
            Fail("the store deleted what none of its resources could be: ", path.string());
        }
    }
}

// Types whose records keep the name stored with them; the others' names are made from type and id.
bool KeepsItsStoredName(EResType type)
{
    return type == eRT_UnSharePhoto || type == eRT_SpecificFolderArt || type == eRT_SpecificFolderAudio;
}

bool IsCorrupted(MediaCenter const& store, ResInfo const& record)
{
    return !KeepsItsStoredName(record.mResType) && store.IsResCorrupted(record);
}

// The records of the list file as the store keeps them at load: each item
// read, but those with no id and those whose files are gone.
std::vector<RecordFields> ExpectedRecords(MediaCenter& judge, EResType type, fuzz::Bytes const& file)
{
    std::vector<ResInfo> items;
    ResInfoFile::Parse(file.data(), file.size(), MediaCenter::scResFileVersion[type], items);
    ResInfoList kept;
    for (ResInfo& record : items) {
        if (record.mResID < 0) {
            continue;
        }
        // A book's name is its folder, stored with it too.
        if (!KeepsItsStoredName(record.mResType) && record.mResType != eRT_ScrapBook) {
            record.mResName = judge.GenerateResName(record.mResType, record.mResID);
        }
        if (IsCorrupted(judge, record)) {
            continue;
        }
        kept.push_back(std::move(record));
    }
    return Fields(kept);
}

// The repaired list holds every expected record, but at most one with the id
// an interrupted operation names.
void CheckKept(std::vector<RecordFields> expected, std::vector<RecordFields> actual, bool repaired, ResID repairedId)
{
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    std::vector<RecordFields> lost;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(lost));
    std::vector<RecordFields> gained;
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(gained));
    if (!gained.empty()) {
        Fail("the list holds a record the file did not: ", std::to_string(std::get<0>(gained.front())));
    }
    if (lost.size() > 1 || (lost.size() == 1 && (!repaired || std::get<0>(lost.front()) != repairedId))) {
        Fail("the list lost a record the file held: ", std::to_string(std::get<0>(lost.front())));
    }
}

// A new record of the type with a fresh id: past the last id the lowest free
// one is taken, so a run never sees one refused.
void CheckNewId(MediaCenter& store, EResType type)
{
    ResInfo const* const record = store.CreateNewRes(type);
    if (record == nullptr) {
        Fail("a new record was refused with ids left");
    }
    ResID const id = record->mResID;
    ResInfoList const& list = store.GetResInfoList(type);
    if (id < 1 || std::count_if(list.begin(), list.end(), [id](ResInfo const& other) { return other.mResID == id; }) != 1) {
        Fail("a new record's id is not a fresh one: ", std::to_string(id));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0) {
        return 0;
    }
    for (char const* keeper : kKeepers) {
        fuzz::Put(keeper, fuzz::Bytes{'k'});
    }
    static bool const ready = [] {
        // The widget works in its title folder.
        PlatformControl::SetBulkFreeBytes(600LL * 1000 * 1000);
        return ::chdir(fuzz::TitlePath().c_str()) == 0;
    }();
    (void)ready;

    EResType const type = static_cast<EResType>(data[0] % eRT_Num);
    std::vector<fuzz::Bytes> const files = fuzz::SplitCounted(data + 1, size - 1, 3);
    KvArchive archive;
    archive.Initialize(15);
    StoreOwner owner(&archive);
    std::string const folder = type == eRT_ScrapBook ? archive.mPlayerDataPath : archive.mFileIndexPath;
    PutOrRemove(folder + MediaCenter::scResInfoSaveFileName[type] + ".bin", files[0]);
    PutOrRemove(folder + MediaCenter::scResSaveCheckFileName[type] + ".bin", files[1]);
    PutOrRemove(folder + "resid.bin", files[2]);
    Entries const before = ListEntries(DeviceRoot());
    std::vector<RecordFields> expected;
    {
        MediaCenter judge(&owner);
        judge.Initialize();
        expected = ExpectedRecords(judge, type, files[0]);
    }
    ResInfoFile::CheckRecord check = {};
    bool const repaired = type != eRT_SpecificFolderPhoto &&
                          ResInfoFile::ParseCheck(files[1].data(), files[1].size(), check) && check.type == type &&
                          (check.operation == MediaCenter::ePOT_Add || check.operation == MediaCenter::ePOT_Delete);

    std::vector<RecordFields> saved;
    {
        MediaCenter store(&owner);
        store.Initialize();
        if (type == eRT_SpecificFolderPhoto) {
            store.LoadResInfo(type);  // its start-up list is a folder scan
        } else {
            store.InitResInfo(type, "");
        }
        CheckDeletions(before, type, archive, store, folder + MediaCenter::scResSaveCheckFileName[type] + ".bin");
        CheckKept(expected, Fields(store.GetResInfoList(type)), repaired, check.id);
        std::vector<ResID> ids;
        for (ResInfo& record : store.GetResInfoList(type)) {
            if (HasThumbnail(record.mResType)) {
                store.ReturnThumb(store.ExtractThumb(&record));
            }
            ids.push_back(record.mResID);
        }
        // By id, as any caller of the store's picture functions asks: in a
        // list of a type without pictures, asking for one of its own records
        // is the caller's error, so only records of other types are asked.
        for (ResID id : ids) {
            if (HasThumbnail(type) || store.GetResInfo(type, id, false)->mResType != type) {
                store.ExtractMedia(type, id);
                store.ReturnMedia(type, id);
                store.ReturnThumb(type, id);
            }
        }
        store.SaveResInfo(type);
        // A repair that deleted files another record also names leaves that
        // record to the next load's pruning.
        for (ResInfo const& record : store.GetResInfoList(type)) {
            if (!IsCorrupted(store, record)) {
                saved.push_back(FieldsOf(record));
            }
        }
    }
    MediaCenter again(&owner);
    again.Initialize();
    again.LoadResInfo(type);
    if (Fields(again.GetResInfoList(type)) != saved) {
        Fail("a saved list reads back otherwise");
    }
    // A new book makes its folder on disk, and scanned photos are never made: neither is asked for.
    if (type != eRT_ScrapBook && type != eRT_SpecificFolderPhoto) {
        CheckNewId(again, type);
    }
    archive.Destroy();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    auto const words = [](std::vector<std::uint32_t> const& values) {
        testsupport::BinaryWriter w;
        for (std::uint32_t value : values) {
            w.U32(value);
        }
        return w.Data();
    };
    std::uint32_t const version = 9213426;
    testsupport::BinaryWriter folderAudio;
    folderAudio.U32(0).U32(2).U32(3).U32(eRT_SpecificFolderAudio).U32(0).U32(5).Text("/a.wa");
    folderAudio.U32(4).U32(eRT_SpecificFolderAudio).U32(1).U32(0);
    testsupport::BinaryWriter books;
    books.U32(version).U32(1).U32(2).U32(eRT_ScrapBook).U32(0).U32(3).U32(3).Text("/b/");
    testsupport::BinaryWriter art;
    art.U32(0).U32(1).U32(1).U32(eRT_SpecificFolderArt).U32(0).U32(2).U32(2).U32(1).Text("x");
    fuzz::Bytes const resid = words({4475218, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Lists of books or recordings naming folders and files of this device.
    std::string const player = DeviceRoot() + "/LocalData/0/";
    auto const named = [](EResType type, std::vector<std::pair<std::uint32_t, std::string>> const& records) {
        testsupport::BinaryWriter w;
        w.U32(MediaCenter::scResFileVersion[type]).U32(static_cast<std::uint32_t>(records.size()));
        for (auto const& record : records) {
            w.U32(record.first).U32(type).U32(0);
            if (type == eRT_ScrapBook) {
                w.U32(1);
            }
            w.U32(static_cast<std::uint32_t>(record.second.size())).Text(record.second);
        }
        return w.Data();
    };
    fuzz::Bytes const recordings = named(eRT_SpecificFolderAudio, {{3, player + "OTHER-PKG/SaveGame.bin"},
                                                                    {4, player + "GAME-0001/Audio/r.wav"}});
    testsupport::BinaryWriter keptRecording;
    keptRecording.U32(version).U32(1).U32(5).U32(eRT_SpecificFolderAudio).U32(0).U32(6).Text("/a.wav");
    // Recordings naming files every player shares, or no player's.
    std::string const shared = DeviceRoot() + "/LocalData/Shared/";
    fuzz::Bytes const sharedRecordings =
        named(eRT_SpecificFolderAudio, {{3, shared + "Music/qmwgaudio_1.wav"}, {4, shared + "FileIndex/qmwgaudio_1.wav"},
                                        {5, player + "../Other/Audio/Recording.wav"}});
    fuzz::Bytes const otherBooks = named(eRT_ScrapBook, {{1, player + "Book/"}, {2, player + "OTHER-PKG/SD-0-1/"},
                                                         {3, player + "GAME-0001/Keep/"}});
    // Counters and ids that would leave no id, or wrap.
    auto const counter = [&words](EResType type, std::uint32_t value) {
        std::vector<std::uint32_t> values(eRT_Num + 1, 0);
        values[0] = 4475218;
        values[1 + type] = value;
        return words(values);
    };
    return {
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({recordings, words({2, 8, 3}), {}})),
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({sharedRecordings, words({2, 8, 3}), {}})),
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({sharedRecordings, words({2, 8, 4}), {}})),
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({sharedRecordings, words({2, 8, 5}), {}})),
        // Lists of pictures keeping a recording, asked for its pictures by id.
        fuzz::Prefixed(eRT_Photo, fuzz::JoinCounted({words({version, 2, 5, 1, 0, 0, 6, 0, 0, 80, 80}), {}, {}})),
        fuzz::Prefixed(eRT_UnSharePhoto, fuzz::JoinCounted({keptRecording.Data(), {}, {}})),
        fuzz::Prefixed(eRT_ScrapBook, fuzz::JoinCounted({otherBooks, words({2, 4, 1}), {}})),
        fuzz::Prefixed(eRT_ScrapBook, fuzz::JoinCounted({otherBooks, words({2, 4, 2}), {}})),
        fuzz::Prefixed(eRT_ScrapBook, fuzz::JoinCounted({otherBooks, words({2, 4, 3}), {}})),
        fuzz::Prefixed(eRT_Audio, fuzz::JoinCounted({words({version, 1, 4, 1, 0, 0}), {},
                                                     counter(eRT_Audio, 0xFFFFFFFEu)})),
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({recordings, {}, counter(eRT_SpecificFolderAudio,
                                                                                           0xFFFFFFFFu)})),
        fuzz::Prefixed(eRT_Audio, fuzz::JoinCounted({words({version, 2, 0xFFFFFFFEu, 1, 0, 0, 4, 1, 0, 0}), {}, {}})),
        fuzz::Prefixed(eRT_Audio, fuzz::JoinCounted({words({version, 2, 3, 1, 0, 0x3FC00000u, 7, 1, 1, 0}),
                                                      words({1, 1, 7}), resid})),
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({folderAudio.Data(), words({2, 8, 4}), {}})),
        fuzz::Prefixed(eRT_Photo, fuzz::JoinCounted({words({version, 1, 9, 0, 1, 640, 480}), words({2, 0, 9}), {}})),
        fuzz::Prefixed(eRT_ScrapBook, fuzz::JoinCounted({books.Data(), {}, resid})),
        fuzz::Prefixed(eRT_SpecificFolderArt, fuzz::JoinCounted({art.Data(), words({1, 7, 1}), {}})),
    };
}
