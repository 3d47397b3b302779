#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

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

    std::string const inside = m_archive.mPlayerDataPath + "GAME-0001/b.wav";
    m_store.GetResInfoList(eRT_SpecificFolderAudio).front().mResName = inside;
    m_store.SaveResInfo(eRT_SpecificFolderAudio);
    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfo(eRT_SpecificFolderAudio);
    ASSERT_NE(nullptr, next.GetResInfo(eRT_SpecificFolderAudio, 2, false));
    EXPECT_EQ(inside, next.GetResInfo(eRT_SpecificFolderAudio, 2, false)->mResName);
}

TEST_F(ResInfoFileTest, RecordsNamingPathsOutsideThePlayersFolderAreDropped)
{
    std::string const player = m_archive.mPlayerDataPath;
    std::string const outside[] = {
        "victim", "/a/b.wav", player + "../other/b.wav", player + "GAME-0001/../../b.wav", player, "",
    };
    for (std::string const& name : outside) {
        SCOPED_TRACE(name);
        for (bool xml : {false, true}) {
            AddRecord(m_store, eRT_SpecificFolderAudio, 2, player + "kept.wav");
            AddRecord(m_store, eRT_SpecificFolderAudio, 3, name);
            if (xml) {
                m_store.SaveResInfoToXml(eRT_SpecificFolderAudio);
            } else {
                m_store.SaveResInfo(eRT_SpecificFolderAudio);
            }
            m_store.GetResInfoList(eRT_SpecificFolderAudio).clear();
            MediaCenter next(&m_owner);
            next.Initialize();
            StdoutCapture capture;
            if (xml) {
                next.LoadResInfoFromXml(eRT_SpecificFolderAudio);
            } else {
                next.LoadResInfo(eRT_SpecificFolderAudio);
            }
            ASSERT_EQ(1u, next.GetResInfoList(eRT_SpecificFolderAudio).size());
            EXPECT_EQ(2, next.GetResInfoList(eRT_SpecificFolderAudio).front().mResID);
            std::string const file = Index(xml ? "qmwgSpecificFolderAudio.xml" : "qmwgSpecificFolderAudio.bin");
            EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Res info record 3 names a path outside the player's "
                                                            "folder, dropped:" + name + " (" + file + ")"));
        }
    }
}

TEST_F(ResInfoFileTest, RecordsOfAnotherTypeThanTheirListAreDamage)
{
    // Read by its own type, a foreign record's tail would be cut from the
    // next record; the list keeps what came before it.
    ASSERT_TRUE(WriteFile(AudioFile(), Words({kVersion, 3, 3, 1, 0, FloatBits(1.5f), 5, 6, 0, 7, 1, 0,
                                              FloatBits(2.5f)})));
    StdoutCapture capture;
    m_store.LoadResInfo(eRT_Audio);
    EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Res info file damaged after 1 items:" + AudioFile()));
    ASSERT_EQ(1u, m_store.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ(3, m_store.GetResInfoList(eRT_Audio).front().mResID);

    // A photo list holding an audio record: nothing that would ask it for a thumbnail.
    ASSERT_TRUE(WriteFile(Index("qmwgPhotoResInfo.bin"), Words({kVersion, 1, 5, 1, 0, FloatBits(2.5f)})));
    m_store.LoadResInfo(eRT_Photo);
    EXPECT_TRUE(m_store.GetResInfoList(eRT_Photo).empty());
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
    std::string const inside = m_archive.mPlayerDataPath + "b.wav";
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
