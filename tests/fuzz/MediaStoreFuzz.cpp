// The media store's start-up readers: a type's resource info file, its check
// file and "resid.bin", loaded and repaired as the recorder does at every
// start, the records' thumbnails asked for where the type has them, and the
// list saved and read back. A file beside the store's folders (in the working
// directory, where bare names lead) must survive, and a saved list must read
// back as it was: either failing ends the run.
//   input: the type (first byte, modulo 9), then the three files, each behind
//   its 4-byte length
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/BinaryWriter.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include "platform/control/PlatformControl.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {

class StoreOwner : public GameManager {
public:
    explicit StoreOwner(Archive* archive) { mArchiver = archive; }
};

// What a saved record must keep.
typedef std::tuple<ResID, int, std::int32_t, std::int32_t, std::int32_t, std::uint32_t, std::string, std::int32_t>
    RecordFields;

std::vector<RecordFields> Fields(ResInfoList const& list)
{
    std::vector<RecordFields> fields;
    for (ResInfo const& record : list) {
        std::uint32_t length;
        std::memcpy(&length, &record.mLength, sizeof length);
        fields.emplace_back(record.mResID, record.mResType, record.mViewMode, record.mImgWidth, record.mImgHeight,
                            length, record.mResName, record.mVersion);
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

[[noreturn]] void Fail(char const* what)
{
    std::fprintf(stderr, "media store fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0) {
        return 0;
    }
    static std::string const victim = fuzz::Put("Title/victim", fuzz::Bytes{'k'});
    static bool const ready = [] {
        // The widget works in its title folder.
        PlatformControl::SetBulkFreeBytes(600LL * 1000 * 1000);
        return ::chdir(fuzz::TitlePath().c_str()) == 0;
    }();
    (void)ready;
    testsupport::WriteFile(victim, fuzz::Bytes{'k'});

    EResType const type = static_cast<EResType>(data[0] % eRT_Num);
    std::vector<fuzz::Bytes> const files = fuzz::SplitCounted(data + 1, size - 1, 3);
    KvArchive archive;
    archive.Initialize(15);
    StoreOwner owner(&archive);
    std::string const folder = type == eRT_ScrapBook ? archive.mPlayerDataPath : archive.mFileIndexPath;
    PutOrRemove(folder + MediaCenter::scResInfoSaveFileName[type] + ".bin", files[0]);
    PutOrRemove(folder + MediaCenter::scResSaveCheckFileName[type] + ".bin", files[1]);
    PutOrRemove(folder + "resid.bin", files[2]);

    std::vector<RecordFields> saved;
    {
        MediaCenter store(&owner);
        store.Initialize();
        if (type == eRT_SpecificFolderPhoto) {
            store.LoadResInfo(type);  // its start-up list is a folder scan
        } else {
            store.InitResInfo(type, "");
        }
        if (::access(victim.c_str(), F_OK) != 0) {
            Fail("the store deleted a file outside its folders");
        }
        for (ResInfo& record : store.GetResInfoList(type)) {
            if (HasThumbnail(type)) {
                store.ReturnThumb(store.ExtractThumb(&record));
            }
        }
        store.SaveResInfo(type);
        saved = Fields(store.GetResInfoList(type));
    }
    MediaCenter again(&owner);
    again.Initialize();
    again.LoadResInfo(type);
    if (Fields(again.GetResInfoList(type)) != saved) {
        Fail("a saved list reads back otherwise");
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
    return {
        fuzz::Prefixed(eRT_Audio, fuzz::JoinCounted({words({version, 2, 3, 1, 0, 0x3FC00000u, 7, 1, 1, 0}),
                                                      words({1, 1, 7}), resid})),
        fuzz::Prefixed(eRT_SpecificFolderAudio, fuzz::JoinCounted({folderAudio.Data(), words({2, 8, 4}), {}})),
        fuzz::Prefixed(eRT_Photo, fuzz::JoinCounted({words({version, 1, 9, 0, 1, 640, 480}), words({2, 0, 9}), {}})),
        fuzz::Prefixed(eRT_ScrapBook, fuzz::JoinCounted({books.Data(), {}, resid})),
        fuzz::Prefixed(eRT_SpecificFolderArt, fuzz::JoinCounted({art.Data(), words({1, 7, 1}), {}})),
    };
}
