#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;
using widgettest::MediaCenterTest;
using widgettest::StdoutCapture;

const std::uint32_t kVersion = widgettest::kResInfoVersion;

class ResInfoFileTest : public MediaCenterTest {
protected:
    std::string AudioFile() const { return Index("qmwgAudioResInfo.bin"); }
};

TEST_F(ResInfoFileTest, AudioListRoundTrips)
{
    AddRecord(m_store, eRT_Audio, 3, "ignored").mLength = 1.5f;
    AddRecord(m_store, eRT_Audio, 7, "ignored").mLength = 2.0f;
    m_store.RefreshMaxIdIndex(eRT_Audio, 7);
    m_store.SaveResInfo(eRT_Audio);
    EXPECT_EQ(Words({kVersion, 2, 3, 1, 0, FloatBits(1.5f), 7, 1, 0, FloatBits(2.0f)}), ReadFile(AudioFile()));
    std::vector<std::uint8_t> const resid = ReadFile(Index("resid.bin"));
    EXPECT_EQ(Words({4475218, 0, 7, 0, 0, 0, 0, 0, 0, 0}), resid);
    EXPECT_EQ(0x52, resid[0]);

    MediaCenter next(&m_owner);
    next.Initialize();
    StdoutCapture capture;
    next.LoadResInfo(eRT_Audio);
    EXPECT_EQ(0, widgettest::Count(capture.Lines(), "Res Corrupted, Refresh the *.bin file"));
    ASSERT_EQ(2u, next.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ("qmwgaudio_3.wav", next.GetResInfo(eRT_Audio, 3, false)->mResName);
    EXPECT_EQ(2.0f, next.GetResInfo(eRT_Audio, 7, false)->mLength);
    EXPECT_EQ(8, next.GenerateNewResId(eRT_Audio));
}

TEST_F(ResInfoFileTest, SpecificFolderAudioKeepsItsStoredPath)
{
    AddRecord(m_store, eRT_SpecificFolderAudio, 2, "/a/b.wav");
    m_store.SaveResInfo(eRT_SpecificFolderAudio);
    testsupport::BinaryWriter want;
    want.U32(0).U32(1).U32(2).U32(8).U32(0).U32(8).Text("/a/b.wav");
    EXPECT_EQ(want.Data(), ReadFile(Index("qmwgSpecificFolderAudio.bin")));

    std::string const inside = m_archive.mGameDataPath + "b.wav";
    m_store.GetResInfoList(eRT_SpecificFolderAudio).front().mResName = inside;
    m_store.SaveResInfo(eRT_SpecificFolderAudio);
    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfo(eRT_SpecificFolderAudio);
    ASSERT_NE(nullptr, next.GetResInfo(eRT_SpecificFolderAudio, 2, false));
    EXPECT_EQ(inside, next.GetResInfo(eRT_SpecificFolderAudio, 2, false)->mResName);
}

TEST_F(ResInfoFileTest, RecordsNamingWhatTheStoreNeverMakesAreDropped)
{
    // Recordings lie in the title's own folder, books in its "SD-<player>-<id>"
    // folders; the bare names of types 5 and 7 are the generated ones.
    std::string const player = m_archive.mPlayerDataPath;
    std::string const title = m_archive.mGameDataPath;
    ASSERT_EQ(player + "GAME-0001/", title);
    struct Case {
        EResType type;
        std::string kept;
        std::string name;
    };
    std::string const recording = title + "Audio/kept.wav";
    std::string const art = "qmwspecificart_2.jpg";
    Case const cases[] = {
        {eRT_SpecificFolderAudio, recording, "victim"},
        {eRT_SpecificFolderAudio, recording, "/a/b.wav"},
        {eRT_SpecificFolderAudio, recording, player + "OTHER-PKG/SaveGame.bin"},
        {eRT_SpecificFolderAudio, recording, player + "kept.wav"},
        {eRT_SpecificFolderAudio, recording, player + "../other/b.wav"},
        {eRT_SpecificFolderAudio, recording, title + "../../b.wav"},
        {eRT_SpecificFolderAudio, recording, title},
        {eRT_SpecificFolderAudio, recording, ""},
        {eRT_SpecificFolderArt, art, player + "OTHER-PKG/SaveGame.bin"},
        {eRT_SpecificFolderArt, art, "qmwspecificart_2.jpg"},  // record 3's name is another
        {eRT_UnSharePhoto, "qmwgunsharephoto_2.jpg", "../qmwgunsharephoto_3.jpg"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool xml : {false, true}) {
            AddRecord(m_store, c.type, 2, c.kept);
            AddRecord(m_store, c.type, 3, c.name);
            if (xml) {
                m_store.SaveResInfoToXml(c.type);
            } else {
                m_store.SaveResInfo(c.type);
            }
            m_store.GetResInfoList(c.type).clear();
            MediaCenter next(&m_owner);
            next.Initialize();
            StdoutCapture capture;
            if (xml) {
                next.LoadResInfoFromXml(c.type);
            } else {
                next.LoadResInfo(c.type);
            }
            std::vector<std::string> const lines = capture.Lines();
            std::string const file = Index(MediaCenter::scResInfoSaveFileName[c.type] + std::string(xml ? ".xml" : ".bin"));
            EXPECT_EQ(1, widgettest::Count(lines, "Res info record 3 names a path the store does not make, dropped:" +
                                                      c.name + " (" + file + ")"));
            ASSERT_EQ(1u, next.GetResInfoList(c.type).size());
            EXPECT_EQ(2, next.GetResInfoList(c.type).front().mResID);
            EXPECT_EQ(c.kept, next.GetResInfoList(c.type).front().mResName);
        }
    }
}

TEST_F(ResInfoFileTest, StoryBooksNamingOtherFoldersAreDropped)
{
    std::string const player = m_archive.mPlayerDataPath;
    std::string const own = m_store.GenerateResName(eRT_ScrapBook, 2);
    ASSERT_EQ(m_archive.mGameDataPath + "SD-0-2/", own);
    std::string const names[] = {
        player + "OTHER-PKG/",             // another folder of the player's
        player + "OTHER-PKG/SD-0-3/",      // another title's book
        m_archive.mGameDataPath,           // the title's folder itself
        m_archive.mGameDataPath + "SD-0-2/",  // book 2's folder, not book 3's
        m_archive.mGameDataPath + "SD-0-3/Audio/",
        m_archive.mGameDataPath + "SD-1-3/",  // another player's
    };
    std::string const file = player + "qmwgScrapBookResInfo.bin";
    for (std::string const& name : names) {
        SCOPED_TRACE(name);
        for (std::string const& folder : {own, name}) {
            ASSERT_TRUE(widgettest::PutText(folder + "dataFile.json", "{}"));
        }
        AddRecord(m_store, eRT_ScrapBook, 2, own);
        AddRecord(m_store, eRT_ScrapBook, 3, name);
        m_store.SaveResInfo(eRT_ScrapBook);
        m_store.GetResInfoList(eRT_ScrapBook).clear();
        MediaCenter next(&m_owner);
        next.Initialize();
        StdoutCapture capture;
        next.LoadResInfo(eRT_ScrapBook);
        EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Res info record 3 names a path the store does not make, "
                                                        "dropped:" + name + " (" + file + ")"));
        ASSERT_EQ(1u, next.GetResInfoList(eRT_ScrapBook).size());
        EXPECT_EQ(own, next.GetResInfoList(eRT_ScrapBook).front().mResName);
    }
    AddRecord(m_store, eRT_ScrapBook, 3, m_archive.mGameDataPath + "SD-0-3");  // no separator at the end
    m_store.SaveResInfo(eRT_ScrapBook);
    ASSERT_TRUE(testsupport::WriteTextFile(m_archive.mGameDataPath + "SD-0-3/dataFile.json", "{}"));
    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfo(eRT_ScrapBook);
    EXPECT_NE(nullptr, next.GetResInfo(eRT_ScrapBook, 3, false));
}

TEST_F(ResInfoFileTest, ARecordOfAnotherTypeIsSkippedAndTheRestKept)
{
    // Each item's tail is read by its own type, so the records after a foreign one are whole.
    testsupport::BinaryWriter list;
    list.U32(kVersion).U32(4).U32(3).U32(eRT_Audio).U32(0).U32(FloatBits(1.5f));
    list.U32(5).U32(eRT_SpecificFolderPhoto).U32(0);
    list.U32(6).U32(eRT_SpecificFolderAudio).U32(0).U32(6).Text("/a.wav");
    list.U32(7).U32(eRT_Audio).U32(0).U32(FloatBits(2.5f));
    ASSERT_TRUE(WriteFile(AudioFile(), list.Data()));
    StdoutCapture capture;
    m_store.LoadResInfo(eRT_Audio);
    std::vector<std::string> const lines = capture.Lines();
    EXPECT_EQ(1, widgettest::Count(lines, "Res info record 5 of type 6 skipped:" + AudioFile()));
    EXPECT_EQ(1, widgettest::Count(lines, "Res info record 6 of type 8 skipped:" + AudioFile()));
    ASSERT_EQ(2u, m_store.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ(3, m_store.GetResInfoList(eRT_Audio).front().mResID);
    EXPECT_EQ(2.5f, m_store.GetResInfo(eRT_Audio, 7, false)->mLength);
    EXPECT_EQ(7u, m_store.GetMaxIdIndex(eRT_Audio));

    // A photo list holding an audio record: nothing that would ask it for a thumbnail.
    ASSERT_TRUE(WriteFile(Index("qmwgPhotoResInfo.bin"), Words({kVersion, 1, 5, 1, 0, FloatBits(2.5f)})));
    m_store.LoadResInfo(eRT_Photo);
    EXPECT_TRUE(m_store.GetResInfoList(eRT_Photo).empty());

    // An item of no known type has no known extent: the list ends before it.
    ASSERT_TRUE(WriteFile(AudioFile(), Words({kVersion, 3, 3, 1, 0, 0, 4, 12, 0, 7, 1, 0, 0})));
    m_store.LoadResInfo(eRT_Audio);
    ASSERT_EQ(1u, m_store.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ(3, m_store.GetResInfoList(eRT_Audio).front().mResID);
}

TEST_F(ResInfoFileTest, UnreadableFilesLeaveTheListEmpty)
{
    struct Case {
        char const* what;
        std::vector<std::uint8_t> bytes;  // empty: no file
        std::string message;
        std::size_t records;
    };
    std::vector<std::uint8_t> cut = Words({kVersion, 2, 3, 1, 0, FloatBits(1.5f), 7, 1, 0, FloatBits(2.0f)});
    cut.resize(cut.size() - 2);
    Case const cases[] = {
        {"missing", {}, "Open File Failed:" + AudioFile(), 0},
        {"foreign version", Words({1, 1, 3, 1, 0, 0}), "File version is not same:" + AudioFile(), 0},
        {"header cut", Words({kVersion}), "Res info file shorter than its header:" + AudioFile(), 0},
        {"last item cut", cut, "Res info file damaged after 1 items:" + AudioFile(), 1},
        {"count 0", Words({kVersion, 0}), "", 0},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        std::remove(AudioFile().c_str());
        if (!test.bytes.empty()) {
            ASSERT_TRUE(WriteFile(AudioFile(), test.bytes));
        }
        StdoutCapture capture;
        m_store.LoadResInfoFromBin(eRT_Audio);
        std::vector<std::string> const lines = capture.Lines();
        if (test.message.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(1, widgettest::Count(lines, test.message));
        }
        EXPECT_EQ(test.records, m_store.GetResInfoList(eRT_Audio).size());
        if (!test.bytes.empty()) {
            EXPECT_EQ(test.bytes, ReadFile(AudioFile()));  // left as it was
        }
    }
}

TEST_F(ResInfoFileTest, RecordsWhoseFilesAreGoneArePrunedAndTheFileRewritten)
{
    std::string const video = m_archive.mVideoPath;
    for (char const* name : {"qmwgvideo_2.avi", "Thumb/qmwgvideo_thumb_2.jpg", "qmwgvideo_3.avi",
                             "Thumb/qmwgvideo_thumb_3.jpg", "Cover/qmwgvideo_cover_3.jpg"}) {
        ASSERT_TRUE(testsupport::WriteTextFile(video + name, "x"));
    }
    // Video 2 has lost its cover.
    ASSERT_TRUE(WriteFile(Index("qmwgVideoResInfo.bin"), Words({kVersion, 2, 2, 2, 0, 0, 3, 2, 1, 0})));
    StdoutCapture capture;
    m_store.LoadResInfo(eRT_Video);
    EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Res Corrupted, Refresh the *.bin file"));
    ASSERT_EQ(1u, m_store.GetResInfoList(eRT_Video).size());
    EXPECT_EQ("qmwgvideo_3.avi", m_store.GetResInfoList(eRT_Video).front().mResName);
    EXPECT_EQ(Words({kVersion, 1, 3, 2, 1, 0}), ReadFile(Index("qmwgVideoResInfo.bin")));
    EXPECT_EQ(3u, m_store.GetMaxIdIndex(eRT_Video));  // the dropped id is not issued again
    EXPECT_EQ(40u, ReadFile(Index("resid.bin")).size());
}

TEST_F(ResInfoFileTest, ResIdOnlyRaisesCounters)
{
    ASSERT_TRUE(WriteFile(AudioFile(), Words({kVersion, 0})));
    struct Case {
        char const* what;
        std::vector<std::uint8_t> resid;
        std::uint32_t photo;
        std::uint32_t audio;
    };
    std::vector<std::uint8_t> sixBytes = Words({4475218, 9});
    sixBytes.resize(6);
    Case const cases[] = {
        {"raises photo, keeps the higher audio", Words({4475218, 9, 3, 0, 0, 0, 0, 0, 0, 0}), 9, 20},
        {"six bytes", sixBytes, 0, 20},
        {"foreign magic", Words({1, 9, 30}), 0, 20},
        {"short but whole values", Words({4475218, 9, 25}), 9, 25},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        MediaCenter store(&m_owner);
        store.Initialize();
        store.RefreshMaxIdIndex(eRT_Audio, 20);
        ASSERT_TRUE(WriteFile(Index("resid.bin"), test.resid));
        store.LoadResInfo(eRT_Audio);
        EXPECT_EQ(test.photo, store.GetMaxIdIndex(eRT_Photo));
        EXPECT_EQ(test.audio, store.GetMaxIdIndex(eRT_Audio));
    }
}

TEST_F(ResInfoFileTest, IdsFromFilesNeverWrapNorRepeat)
{
    // Record 4 is listed; resid.bin or a damaged record holds the rest.
    struct Case {
        char const* what;
        EResType type;
        std::uint32_t counter;  // the type's value in resid.bin
        bool withRecordMinus2;
        ResID newId;
        char const* line;
    };
    Case const cases[] = {
        {"counter 0xFFFFFFFE", eRT_Audio, 0xFFFFFFFEu, false, 5, "Id counter 4294967294 of type 1 out of range, ignored:"},
        {"counter 0xFFFFFFFF", eRT_SpecificFolderAudio, 0xFFFFFFFFu, false, 5,
         "Id counter 4294967295 of type 8 out of range, ignored:"},
        {"counter 0x80000000", eRT_Audio, 0x80000000u, false, 5, "Id counter 2147483648 of type 1 out of range, ignored:"},
        {"record id -2", eRT_Audio, 0, true, 5, "Res info record -2 of type 1 skipped:"},
        {"record id -2 in a recording list", eRT_SpecificFolderAudio, 2, true, 5, "Res info record -2 of type 8 skipped:"},
        {"the last id", eRT_Audio, 0x7FFFFFFEu, false, 0x7FFFFFFF, nullptr},
    };
    std::string const recording = m_archive.mGameDataPath + "Audio/rec.wav";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::BinaryWriter list;
        list.U32(MediaCenter::scResFileVersion[c.type]).U32(c.withRecordMinus2 ? 2 : 1);
        for (std::int32_t id : {std::int32_t(-2), std::int32_t(4)}) {
            if (id == -2 && !c.withRecordMinus2) {
                continue;
            }
            list.S32(id).U32(c.type).U32(0);
            if (c.type == eRT_Audio) {
                list.U32(0);
            } else {
                list.U32(static_cast<std::uint32_t>(recording.size())).Text(recording);
            }
        }
        std::string const listFile = Index(MediaCenter::scResInfoSaveFileName[c.type] + std::string(".bin"));
        ASSERT_TRUE(WriteFile(listFile, list.Data()));
        std::vector<std::uint32_t> counters(eRT_Num + 1, 0);
        counters[0] = 4475218;
        counters[1 + c.type] = c.counter;
        ASSERT_TRUE(WriteFile(Index("resid.bin"), Words(counters)));

        MediaCenter store(&m_owner);
        store.Initialize();
        StdoutCapture capture;
        store.InitResInfo(c.type, "");
        ResInfo const* const record = store.CreateNewRes(c.type);
        // With the last id issued none is left: refused like a full disk.
        ResInfo const* const refused = store.CreateNewRes(c.type);
        std::vector<std::string> const lines = capture.Lines();
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.newId, record->mResID);
        ResID const newId = record->mResID;
        ResInfoList const& records = store.GetResInfoList(c.type);
        EXPECT_EQ(1, std::count_if(records.begin(), records.end(),
                                   [newId](ResInfo const& other) { return other.mResID == newId; }));
        if (c.line != nullptr) {
            std::string const file = c.withRecordMinus2 ? listFile : Index("resid.bin");
            EXPECT_EQ(1, widgettest::Count(lines, c.line + file));
        }
        if (newId == MediaCenter::kLastResId) {
            EXPECT_EQ(nullptr, refused);
            EXPECT_EQ(1, widgettest::Count(lines, "No resource id left to create ResInfo of type 1!"));
            EXPECT_EQ(0x7FFFFFFFu, store.GetMaxIdIndex(c.type));
            EXPECT_EQ(2u, records.size());
        } else {
            ASSERT_NE(nullptr, refused);
            EXPECT_EQ(newId + 1, refused->mResID);
        }
    }
}

TEST_F(ResInfoFileTest, StoryBooksLiveInThePlayerFolderInVersionOrder)
{
    std::vector<std::string> books;
    for (int id = 1; id <= 4; ++id) {
        books.push_back(m_store.GenerateResName(eRT_ScrapBook, id));
    }
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(testsupport::WriteTextFile(books[id - 1] + "/dataFile.json", "{}"));
    }
    std::int32_t const versions[] = {3, 1, 3, 2};
    for (int id = 1; id <= 4; ++id) {
        AddRecord(m_store, eRT_ScrapBook, id, books[id - 1]).mVersion = versions[id - 1];
    }
    m_store.SaveResInfo(eRT_ScrapBook);
    EXPECT_FALSE(ReadFile(m_archive.mPlayerDataPath + "qmwgScrapBookResInfo.bin").empty());
    EXPECT_EQ(40u, ReadFile(m_archive.mPlayerDataPath + "resid.bin").size());

    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfo(eRT_ScrapBook);  // book 4 has no data file
    std::vector<ResID> order;
    for (ResInfo const& record : next.GetResInfoList(eRT_ScrapBook)) {
        order.push_back(record.mResID);
    }
    EXPECT_EQ((std::vector<ResID>{2, 1, 3}), order);
    EXPECT_EQ(books[1], next.GetResInfoList(eRT_ScrapBook).front().mResName);
}

TEST_F(ResInfoFileTest, FolderScanListsPicturesByPosition)
{
    std::string const folder = m_device.Root() + "/pictures";
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("pictures/x.jpg"), "x"));
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("pictures/y.jpg"), "y"));
    AddRecord(m_store, eRT_SpecificFolderPhoto, 9, "old");
    m_store.InitResInfo(eRT_SpecificFolderPhoto, folder);
    ResInfoList const& list = m_store.GetResInfoList(eRT_SpecificFolderPhoto);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(0, list.front().mResID);
    EXPECT_EQ(folder + "/x.jpg", list.front().mResName);
    EXPECT_EQ(1, list.back().mResID);
    EXPECT_EQ(folder + "/y.jpg", list.back().mResName);
    EXPECT_EQ(0u, m_store.GetMaxIdIndex(eRT_SpecificFolderPhoto));
    EXPECT_TRUE(ReadFile(Index("qmwgSpecificFolderPhoto.bin")).empty());
}

TEST_F(ResInfoFileTest, XmlTwinRoundTrips)
{
    AddRecord(m_store, eRT_Audio, 3, "x").mLength = 1.5f;
    AddRecord(m_store, eRT_Audio, 7, "x").mViewMode = 1;
    m_store.SaveResInfoToXml(eRT_Audio);
    std::string const inside = m_archive.mGameDataPath + "b.wav";
    AddRecord(m_store, eRT_SpecificFolderAudio, 2, inside);
    m_store.SaveResInfoToXml(eRT_SpecificFolderAudio);
    std::vector<std::uint8_t> const xml = ReadFile(Index("qmwgAudioResInfo.xml"));
    std::string const text(xml.begin(), xml.end());
    EXPECT_EQ(0u, text.find("<WidgetAudio Version=\"9213426\">"));
    EXPECT_NE(std::string::npos, text.find("<AudioItem ResID=\"3\" Type=\"1\" ViewMode=\"0\" Length=\"1.5"));

    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfoFromXml(eRT_Audio);
    next.LoadResInfoFromXml(eRT_SpecificFolderAudio);
    ASSERT_EQ(2u, next.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ(1.5f, next.GetResInfo(eRT_Audio, 3, false)->mLength);
    EXPECT_EQ("qmwgaudio_7.wav", next.GetResInfo(eRT_Audio, 7, false)->mResName);
    EXPECT_EQ(1, next.GetResInfo(eRT_Audio, 7, false)->mViewMode);
    EXPECT_EQ(7u, next.GetMaxIdIndex(eRT_Audio));
    EXPECT_EQ(inside, next.GetResInfo(eRT_SpecificFolderAudio, 2, false)->mResName);

    ASSERT_TRUE(testsupport::WriteTextFile(Index("qmwgAudioResInfo.xml"),
                                           "<WidgetAudio Version=\"1\"><AudioItem ResID=\"4\" Type=\"1\"/></WidgetAudio>"));
    StdoutCapture capture;
    next.LoadResInfoFromXml(eRT_Audio);
    EXPECT_EQ(1, widgettest::Count(capture.Lines(), "File version is not same:" + Index("qmwgAudioResInfo.xml")));
    EXPECT_TRUE(next.GetResInfoList(eRT_Audio).empty());

    ASSERT_TRUE(testsupport::WriteTextFile(
        Index("qmwgAudioResInfo.xml"),
        "<WidgetAudio Version=\"9213426\"><AudioItem ResID=\"4\" Type=\"12\"/><Other ResID=\"5\" Type=\"1\"/>"
        "<AudioItem ResID=\"6\" Type=\"1\"/><AudioItem ResID=\"8\" Type=\"0\"/></WidgetAudio>"));
    next.LoadResInfoFromXml(eRT_Audio);
    ASSERT_EQ(1u, next.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ(6, next.GetResInfoList(eRT_Audio).front().mResID);
}

}  // namespace
