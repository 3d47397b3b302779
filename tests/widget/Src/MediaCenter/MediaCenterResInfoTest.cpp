/*
 * Tests how MediaCenter saves and loads its per-type resource lists: the binary list file, its XML
 * twin, and the resid.bin id counters. The fixture supplies m_store, m_owner, m_archive and the
 * helpers AddRecord, Index, Words and FloatBits. Most tests fill a store and save it. They then
 * build a fresh MediaCenter on the same owner, call Initialize before any Load or Init call, and
 * compare the records it reads back or the bytes left on disk. Expected bytes are built as 32-bit
 * words: a list file is a version word, a record count, then per record an id, a type, a view mode
 * and a type-specific tail. The cases cover damaged files, records of foreign or unknown types,
 * counters near the top of the id range, pruning of records whose files are gone, and story books
 * kept in the player folder.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;
using widgettest::MediaCenterTest;
using widgettest::StdoutCapture;

// Version word that the audio list file begins with; a file starting with any other word is
// reported as a foreign version and read as empty.
const std::uint32_t kVersion = widgettest::kResInfoVersion;

// Adds only the audio list's path to the shared fixture.
class ResInfoFileTest : public MediaCenterTest {
protected:
    // Hand-made files are written here, and logged messages end with this same path, so expected
    // log lines are built from it.
    std::string AudioFile() const { return Index("qmwgAudioResInfo.bin"); }
};

TEST_F(ResInfoFileTest, AudioListRoundTrips)
{
    // The name is never stored for plain audio: on load it is rebuilt from the id, which is why
    // record 3 comes back as qmwgaudio_3.wav.
    AddRecord(m_store, eRT_Audio, 3, "ignored").mLength = 1.5f;
    AddRecord(m_store, eRT_Audio, 7, "ignored").mLength = 2.0f;
    // Raises the audio counter to 7 so the saved resid.bin carries it; the records alone do not
    // set it here.
    m_store.RefreshMaxIdIndex(eRT_Audio, 7);
    m_store.SaveResInfo(eRT_Audio);
    // Each audio record is five words: id, type 1, view mode 0, the raw float bits of the length,
    // with the count 2 after the version word.
    EXPECT_EQ(Words({kVersion, 2, 3, 1, 0, FloatBits(1.5f), 7, 1, 0, FloatBits(2.0f)}), ReadFile(AudioFile()));
    std::vector<std::uint8_t> const resid = ReadFile(Index("resid.bin"));
    // resid.bin holds ten words: a magic word, then one counter per type at index 1 + type, so
    // audio (type 1) sits in the third word with 7.
    EXPECT_EQ(Words({4475218, 0, 7, 0, 0, 0, 0, 0, 0, 0}), resid);
    // Checks the first byte on its own, so the byte order of the magic word is pinned and not only
    // its value.
    EXPECT_EQ(0x52, resid[0]);

    // A fresh store sees only what reached disk; Initialize must run before LoadResInfo.
    MediaCenter next(&m_owner);
    next.Initialize();
    StdoutCapture capture;
    next.LoadResInfo(eRT_Audio);
    // This line is logged when loading drops records and rewrites the file; both records must
    // survive here.
    EXPECT_EQ(0, widgettest::Count(capture.Lines(), "Res Corrupted, Refresh the *.bin file"));
    ASSERT_EQ(2u, next.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ("qmwgaudio_3.wav", next.GetResInfo(eRT_Audio, 3, false)->mResName);
    EXPECT_EQ(2.0f, next.GetResInfo(eRT_Audio, 7, false)->mLength);
    // The next id is one past the restored counter: 7 + 1 = 8.
    EXPECT_EQ(8, next.GenerateNewResId(eRT_Audio));
}

TEST_F(ResInfoFileTest, SpecificFolderAudioKeepsItsStoredPath)
{
    // A folder-audio record keeps a full path as its name instead of a generated one.
    AddRecord(m_store, eRT_SpecificFolderAudio, 2, "/a/b.wav");
    m_store.SaveResInfo(eRT_SpecificFolderAudio);
    testsupport::BinaryWriter want;
    // This type's version word is 0. Then come count 1, id 2, type 8, view mode 0, and the name as
    // its byte length 8 followed by its eight characters with no terminator.
    want.U32(0).U32(1).U32(2).U32(8).U32(0).U32(8).Text("/a/b.wav");
    EXPECT_EQ(want.Data(), ReadFile(Index("qmwgSpecificFolderAudio.bin")));

    // A path inside the title's own data folder must also come back verbatim, not be rebuilt from
    // the id.
    std::string const inside = m_archive.mGameDataPath + "b.wav";
    // Edits the stored record in place through the list reference before saving again.
    m_store.GetResInfoList(eRT_SpecificFolderAudio).front().mResName = inside;
    m_store.SaveResInfo(eRT_SpecificFolderAudio);
    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfo(eRT_SpecificFolderAudio);
    ASSERT_NE(nullptr, next.GetResInfo(eRT_SpecificFolderAudio, 2, false));
    EXPECT_EQ(inside, next.GetResInfo(eRT_SpecificFolderAudio, 2, false)->mResName);
}

// The recordings list is one file for every title and player, and the other
// lists keep what other titles stored: whatever a record names, a list read
// at start-up and saved again holds every record, byte for byte.
TEST_F(ResInfoFileTest, SharedListsKeepEveryRecordThroughALoadAndASave)
{
    // One level above the player folder, where other players' folders sit.
    std::string const root = m_archive.mPlayerDataPath + "../";
    std::string const player = m_archive.mPlayerDataPath;
    std::string const title = m_archive.mGameDataPath;
    // The cases below assume the title folder lies directly inside the player folder.
    ASSERT_EQ(player + "GAME-0001/", title);
    // Each case names record 3 of the given list type; record 2 is always one the store itself
    // would name.
    struct Case {
        char const* what;
        EResType type;
        std::string name;
    };
    Case const cases[] = {
        {"another title's recording", eRT_SpecificFolderAudio, player + "OtherTitle/Audio/Recording.wav"},
        {"another player's recording", eRT_SpecificFolderAudio, root + "1/GAME-0001/Audio/Recording.wav"},
        {"the player's own audio folder", eRT_SpecificFolderAudio, player + "Audio/Recording.wav"},
        {"the title's save game", eRT_SpecificFolderAudio, title + "SaveGame.bin"},
        {"a path off the device", eRT_SpecificFolderAudio, "/a/b.wav"},
        {"a bare name", eRT_SpecificFolderAudio, "victim"},
        {"no name", eRT_SpecificFolderAudio, ""},
        {"another title's art", eRT_SpecificFolderArt, player + "OtherTitle/art.jpg"},
        {"another name than its own", eRT_UnSharePhoto, "../qmwgunsharephoto_3.jpg"},
        {"another title's book", eRT_ScrapBook, player + "OtherTitle/SD-0-3/"},
        {"a book of another player's", eRT_ScrapBook, title + "SD-1-3/"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Record 2's name is what the store would produce: a book folder for story books,
        // otherwise a recording in the title's Audio folder.
        std::string const kept = c.type == eRT_ScrapBook ? m_store.GenerateResName(eRT_ScrapBook, 2)
                                                         : m_archive.mGameDataPath + "Audio/kept.wav";
        if (c.type == eRT_ScrapBook) {
            // Books are dropped only when their data file is gone.
            for (std::string const& book : {kept, c.name}) {
                // Both book folders get a data file so neither record is pruned on load and the
                // comparison covers both.
                ASSERT_TRUE(widgettest::PutText(book + "dataFile.json", "{}"));
            }
        }
        // Every case runs once through the binary file and once through the XML twin.
        for (bool xml : {false, true}) {
            SCOPED_TRACE(xml ? "xml" : "bin");
            // Clears the list so only records 2 and 3 are written in this pass.
            m_store.GetResInfoList(c.type).clear();
            AddRecord(m_store, c.type, 2, kept);
            AddRecord(m_store, c.type, 3, c.name);
            // The XML twin of every type lies in the index folder.
            std::string const file = (xml ? Index("") : m_store.GetResInfoFolder(c.type)) +
                                     MediaCenter::scResInfoSaveFileName[c.type] + (xml ? ".xml" : ".bin");
            if (xml) {
                m_store.SaveResInfoToXml(c.type);
            } else {
                m_store.SaveResInfo(c.type);
            }
            // The bytes as first saved; the reload-and-save below must reproduce them exactly.
            std::vector<std::uint8_t> const written = ReadFile(file);
            MediaCenter next(&m_owner);
            next.Initialize();
            if (xml) {
                next.LoadResInfoFromXml(c.type);
                next.SaveResInfoToXml(c.type);
            } else {
                // An empty folder argument makes InitResInfo load the saved list instead of
                // scanning a folder.
                next.InitResInfo(c.type, "");
                next.SaveResInfo(c.type);
            }
            ASSERT_EQ(2u, next.GetResInfoList(c.type).size());
            if (!xml || c.type != eRT_ScrapBook) {  // the twin names books by their id
                EXPECT_EQ(c.name, next.GetResInfo(c.type, 3, false)->mResName);
            }
            EXPECT_EQ(written, ReadFile(file));
            // The counter comes from the highest id read, 3, since no resid.bin value is higher.
            EXPECT_EQ(3u, next.GetMaxIdIndex(c.type));
        }
    }
}

// Each tail is read by its item's own type, and written by it: a record of
// another type is kept, raises the list's counter like any other, and the
// records after it stay whole through the next save.
TEST_F(ResInfoFileTest, ARecordOfAnotherTypeIsKeptAndSavedReadable)
{
    testsupport::BinaryWriter list;
    // Audio record 3: id, type, view mode, then its length as float bits.
    list.U32(kVersion).U32(5).U32(3).U32(eRT_Audio).U32(0).U32(FloatBits(1.5f));
    // A folder-photo record ends at its view mode, so its tail is empty; record 9 after it must
    // still be read in step.
    list.U32(5).U32(eRT_SpecificFolderPhoto).U32(0);
    // A folder-audio record inside the audio list carries its own path tail: byte length 6, then
    // the text.
    list.U32(9).U32(eRT_SpecificFolderAudio).U32(0).U32(6).Text("/a.wav");
    // Written signed as -2; it is skipped, but its audio tail must still be consumed so that
    // record 7 stays aligned.
    list.S32(-2).U32(eRT_Audio).U32(0).U32(0);
    list.U32(7).U32(eRT_Audio).U32(1).U32(FloatBits(2.5f));
    ASSERT_TRUE(WriteFile(AudioFile(), list.Data()));
    // Pass 0 reads the hand-made file; pass 1 reads what pass 0 saved, which must no longer hold
    // the skipped record.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written elsewhere" : "as saved here");
        MediaCenter store(&m_owner);
        store.Initialize();
        StdoutCapture capture;
        store.LoadResInfo(eRT_Audio);
        // Only what no id could be is left out (and then saved no more).
        EXPECT_EQ(pass == 0 ? 1 : 0,
                  widgettest::Count(capture.Lines(), "Res info record -2 of type 1 skipped:" + AudioFile()));
        std::vector<ResID> ids;
        for (ResInfo const& record : store.GetResInfoList(eRT_Audio)) {
            ids.push_back(record.mResID);
        }
        // File order is kept, records of other types included, and -2 is absent.
        EXPECT_EQ((std::vector<ResID>{3, 5, 9, 7}), ids);
        ASSERT_NE(nullptr, store.GetResInfo(eRT_Audio, 9, false));
        EXPECT_EQ(eRT_SpecificFolderAudio, store.GetResInfo(eRT_Audio, 9, false)->mResType);
        EXPECT_EQ("/a.wav", store.GetResInfo(eRT_Audio, 9, false)->mResName);
        EXPECT_EQ(2.5f, store.GetResInfo(eRT_Audio, 7, false)->mLength);
        EXPECT_EQ(1, store.GetResInfo(eRT_Audio, 7, false)->mViewMode);
        // Record 9, though of another type, raises the audio counter like any audio record.
        EXPECT_EQ(9u, store.GetMaxIdIndex(eRT_Audio));
        store.SaveResInfo(eRT_Audio);
    }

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
    // A valid two-record file with its last two bytes cut off, so only record 7's length is
    // incomplete.
    std::vector<std::uint8_t> cut = Words({kVersion, 2, 3, 1, 0, FloatBits(1.5f), 7, 1, 0, FloatBits(2.0f)});
    cut.resize(cut.size() - 2);
    // Each case gives the expected single log line (empty means none) and how many records
    // survive.
    Case const cases[] = {
        {"missing", {}, "Open File Failed:" + AudioFile(), 0},
        {"foreign version", Words({1, 1, 3, 1, 0, 0}), "File version is not same:" + AudioFile(), 0},
        {"header cut", Words({kVersion}), "Res info file shorter than its header:" + AudioFile(), 0},
        {"last item cut", cut, "Res info file damaged after 1 items:" + AudioFile(), 1},
        {"count 0", Words({kVersion, 0}), "", 0},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        // Clears the previous case's file; for the missing case no file is written after this.
        std::remove(AudioFile().c_str());
        if (!test.bytes.empty()) {
            ASSERT_TRUE(WriteFile(AudioFile(), test.bytes));
        }
        StdoutCapture capture;
        // Calls the binary loader directly, so only its own reporting is captured.
        m_store.LoadResInfoFromBin(eRT_Audio);
        std::vector<std::string> const lines = capture.Lines();
        if (test.message.empty()) {
            // A count of 0 is a valid empty list and must log nothing.
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(1, widgettest::Count(lines, test.message));
        }
        EXPECT_EQ(test.records, m_store.GetResInfoList(eRT_Audio).size());
        if (!test.bytes.empty()) {
            // Loading never rewrites a file it could not fully read.
            EXPECT_EQ(test.bytes, ReadFile(AudioFile()));  // left as it was
        }
    }
}

TEST_F(ResInfoFileTest, RecordsWhoseFilesAreGoneArePrunedAndTheFileRewritten)
{
    std::string const video = m_archive.mVideoPath;
    // Video 3 has its video, thumbnail and cover; video 2 has only its video and thumbnail.
    for (char const* name : {"qmwgvideo_2.avi", "Thumb/qmwgvideo_thumb_2.jpg", "qmwgvideo_3.avi",
                             "Thumb/qmwgvideo_thumb_3.jpg", "Cover/qmwgvideo_cover_3.jpg"}) {
        ASSERT_TRUE(testsupport::WriteTextFile(video + name, "x"));
    }
    // Video 2 has lost its cover.
    ASSERT_TRUE(WriteFile(Index("qmwgVideoResInfo.bin"), Words({kVersion, 2, 2, 2, 0, 0, 3, 2, 1, 0})));
    StdoutCapture capture;
    m_store.LoadResInfo(eRT_Video);
    // The prune is reported once, even though the file is rewritten.
    EXPECT_EQ(1, widgettest::Count(capture.Lines(), "Res Corrupted, Refresh the *.bin file"));
    ASSERT_EQ(1u, m_store.GetResInfoList(eRT_Video).size());
    EXPECT_EQ("qmwgvideo_3.avi", m_store.GetResInfoList(eRT_Video).front().mResName);
    // The rewritten list holds record 3 alone, tail included.
    EXPECT_EQ(Words({kVersion, 1, 3, 2, 1, 0}), ReadFile(Index("qmwgVideoResInfo.bin")));
    EXPECT_EQ(3u, m_store.GetMaxIdIndex(eRT_Video));  // the dropped id is not issued again
    // resid.bin is rewritten too, as the full ten words.
    EXPECT_EQ(40u, ReadFile(Index("resid.bin")).size());
}

TEST_F(ResInfoFileTest, ResIdOnlyRaisesCounters)
{
    // An empty audio list, so the counters can only come from resid.bin or from the preset below.
    ASSERT_TRUE(WriteFile(AudioFile(), Words({kVersion, 0})));
    struct Case {
        char const* what;
        std::vector<std::uint8_t> resid;
        std::uint32_t photo;
        std::uint32_t audio;
    };
    // The magic word plus half of the next counter: no whole counter follows.
    std::vector<std::uint8_t> sixBytes = Words({4475218, 9});
    sixBytes.resize(6);
    // resid.bin slot 1 is photo and slot 2 is audio. A value raises a counter only if the file's
    // magic matches and the value is whole; a smaller value never lowers one, so audio 3 leaves
    // 20.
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
        // The audio counter is preset to 20 before resid.bin is read, so each case shows whether
        // the file raised or kept it.
        store.RefreshMaxIdIndex(eRT_Audio, 20);
        ASSERT_TRUE(WriteFile(Index("resid.bin"), test.resid));
        // Loading the audio list also reads resid.bin, which sets the photo counter though no
        // photo list is loaded.
        store.LoadResInfo(eRT_Audio);
        EXPECT_EQ(test.photo, store.GetMaxIdIndex(eRT_Photo));
        EXPECT_EQ(test.audio, store.GetMaxIdIndex(eRT_Audio));
    }
}

// Record 4 is listed, the music folder holds qmwgaudio_1.wav of a record
// gone; resid.bin or one more record holds the rest. Ids never wrap nor
// repeat, and one damaged value never stops new records for good: past the
// last id the lowest one free again is taken.
TEST_F(ResInfoFileTest, IdsFromFilesNeverWrapNorRepeatAndGoOnAfterTheLast)
{
    ResID const kLast = MediaCenter::kLastResId;
    struct Case {
        char const* what;
        EResType type;
        std::uint32_t counter;  // the type's value in resid.bin
        ResID extraRecord;      // 0: none
        ResID firstId;
        ResID secondId;
        char const* line;  // with the file it names
    };
    Case const cases[] = {
        {"counter 0xFFFFFFFE", eRT_Audio, 0xFFFFFFFEu, 0, 5, 6, "Id counter 4294967294 of type 1 out of range, ignored:"},
        {"counter 0xFFFFFFFF", eRT_SpecificFolderAudio, 0xFFFFFFFFu, 0, 5, 6,
         "Id counter 4294967295 of type 8 out of range, ignored:"},
        {"counter 0x80000000", eRT_Audio, 0x80000000u, 0, 5, 6, "Id counter 2147483648 of type 1 out of range, ignored:"},
        {"record id -2", eRT_Audio, 0, -2, 5, 6, "Res info record -2 of type 1 skipped:"},
        {"record id -2 in a recording list", eRT_SpecificFolderAudio, 2, -2, 5, 6, "Res info record -2 of type 8 skipped:"},
        {"the last id issued, then a free one", eRT_Audio, 0x7FFFFFFEu, 0, kLast, 2, nullptr},
        {"counter at the last id", eRT_Audio, 0x7FFFFFFFu, 0, 2, 3, nullptr},
        {"a record with the last id", eRT_Audio, 0, kLast, 2, 3, nullptr},
        {"a recording list's counter at the last id", eRT_SpecificFolderAudio, 0x7FFFFFFFu, 0, 1, 2, nullptr},
    };
    ASSERT_TRUE(testsupport::WriteTextFile(Music("qmwgaudio_1.wav"), "an orphaned recording"));
    // Tail used for every folder-audio record in these cases.
    std::string const recording = m_archive.mGameDataPath + "Audio/rec.wav";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::BinaryWriter list;
        // The version word comes from the type's own entry, so the list is accepted for either
        // type.
        list.U32(MediaCenter::scResFileVersion[c.type]).U32(c.extraRecord != 0 ? 2 : 1);
        // The extra record, when present, is written before record 4.
        for (ResID id : {c.extraRecord, ResID(4)}) {
            if (id == 0) {
                continue;
            }
            // Written signed so the -2 cases store a negative id.
            list.S32(id).U32(c.type).U32(0);
            if (c.type == eRT_Audio) {
                list.U32(0);
            } else {
                list.U32(static_cast<std::uint32_t>(recording.size())).Text(recording);
            }
        }
        std::string const listFile = Index(MediaCenter::scResInfoSaveFileName[c.type] + std::string(".bin"));
        ASSERT_TRUE(WriteFile(listFile, list.Data()));
        // Ten words with only this type's counter set; the other counters stay 0.
        std::vector<std::uint32_t> counters(eRT_Num + 1, 0);
        counters[0] = 4475218;
        counters[1 + c.type] = c.counter;
        ASSERT_TRUE(WriteFile(Index("resid.bin"), Words(counters)));

        MediaCenter store(&m_owner);
        store.Initialize();
        StdoutCapture capture;
        // Loads both the list and resid.bin before two ids are drawn.
        store.InitResInfo(c.type, "");
        ResInfo const* const first = store.CreateNewRes(c.type);
        ResInfo const* const second = store.CreateNewRes(c.type);
        std::vector<std::string> const lines = capture.Lines();
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(c.firstId, first->mResID);
        EXPECT_EQ(c.secondId, second->mResID);
        ResInfoList const& records = store.GetResInfoList(c.type);
        // Neither new id may collide with a record already in the list.
        for (ResID id : {first->mResID, second->mResID}) {
            EXPECT_EQ(1, std::count_if(records.begin(), records.end(),
                                       [id](ResInfo const& other) { return other.mResID == id; }));
        }
        if (c.line != nullptr) {
            // An out-of-range counter is reported against resid.bin; a skipped record is reported
            // against the list file.
            std::string const file = c.extraRecord != 0 ? listFile : Index("resid.bin");
            EXPECT_EQ(1, widgettest::Count(lines, c.line + file));
        }
        // A wrap happened when the second id falls below the first, or the first falls below
        // record 4's id.
        if (c.secondId < c.firstId || c.firstId < 4) {
            EXPECT_EQ(1, widgettest::Count(lines, "Id counter of type " + std::to_string(c.type) +
                                                      " at its last id, free id " + std::to_string(c.secondId) +
                                                      " taken"));
            // After taking a free id the counter stays at 0x7FFFFFFF, not at the free id just
            // taken.
            EXPECT_EQ(0x7FFFFFFFu, store.GetMaxIdIndex(c.type));
        }
        EXPECT_EQ(0, widgettest::Count(lines, "No resource id left to create ResInfo of type " +
                                                  std::to_string(c.type) + "!"));
    }
}

TEST_F(ResInfoFileTest, StoryBooksLiveInThePlayerFolderInVersionOrder)
{
    std::vector<std::string> books;
    for (int id = 1; id <= 4; ++id) {
        // GenerateResName gives the folder path the store would make for each book id.
        books.push_back(m_store.GenerateResName(eRT_ScrapBook, id));
    }
    for (int id : {1, 2, 3}) {
        // Book 4 gets no data file, so loading drops it.
        ASSERT_TRUE(testsupport::WriteTextFile(books[id - 1] + "/dataFile.json", "{}"));
    }
    std::int32_t const versions[] = {3, 1, 3, 2};
    for (int id = 1; id <= 4; ++id) {
        AddRecord(m_store, eRT_ScrapBook, id, books[id - 1]).mVersion = versions[id - 1];
    }
    m_store.SaveResInfo(eRT_ScrapBook);
    // Story-book lists are saved in the player's data folder, not the index folder.
    EXPECT_FALSE(ReadFile(m_archive.mPlayerDataPath + "qmwgScrapBookResInfo.bin").empty());
    EXPECT_EQ(40u, ReadFile(m_archive.mPlayerDataPath + "resid.bin").size());

    MediaCenter next(&m_owner);
    next.Initialize();
    next.LoadResInfo(eRT_ScrapBook);  // book 4 has no data file
    std::vector<ResID> order;
    for (ResInfo const& record : next.GetResInfoList(eRT_ScrapBook)) {
        order.push_back(record.mResID);
    }
    // Lowest version first: book 2 (version 1), then books 1 and 3 (both version 3) in id order.
    EXPECT_EQ((std::vector<ResID>{2, 1, 3}), order);
    EXPECT_EQ(books[1], next.GetResInfoList(eRT_ScrapBook).front().mResName);
}

TEST_F(ResInfoFileTest, FolderScanListsPicturesByPosition)
{
    std::string const folder = m_device.Root() + "/pictures";
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("pictures/x.jpg"), "x"));
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("pictures/y.jpg"), "y"));
    // A stale record that the folder scan must replace.
    AddRecord(m_store, eRT_SpecificFolderPhoto, 9, "old");
    // With a folder given, InitResInfo lists that folder's files and numbers them from 0 by
    // position.
    m_store.InitResInfo(eRT_SpecificFolderPhoto, folder);
    ResInfoList const& list = m_store.GetResInfoList(eRT_SpecificFolderPhoto);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(0, list.front().mResID);
    EXPECT_EQ(folder + "/x.jpg", list.front().mResName);
    EXPECT_EQ(1, list.back().mResID);
    EXPECT_EQ(folder + "/y.jpg", list.back().mResName);
    // Scan ids raise no counter, and no list file is written for the scan.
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
    // The file must begin with the root element carrying the version attribute.
    EXPECT_EQ(0u, text.find("<WidgetAudio Version=\"9213426\">"));
    EXPECT_NE(std::string::npos, text.find("<AudioItem ResID=\"3\" Type=\"1\" ViewMode=\"0\" Length=\"1.5"));

    MediaCenter next(&m_owner);
    next.Initialize();
    // Both twins are read from the index folder into a store that has loaded nothing else.
    next.LoadResInfoFromXml(eRT_Audio);
    next.LoadResInfoFromXml(eRT_SpecificFolderAudio);
    ASSERT_EQ(2u, next.GetResInfoList(eRT_Audio).size());
    EXPECT_EQ(1.5f, next.GetResInfo(eRT_Audio, 3, false)->mLength);
    // Plain audio names are rebuilt from the id in the XML path too.
    EXPECT_EQ("qmwgaudio_7.wav", next.GetResInfo(eRT_Audio, 7, false)->mResName);
    EXPECT_EQ(1, next.GetResInfo(eRT_Audio, 7, false)->mViewMode);
    EXPECT_EQ(7u, next.GetMaxIdIndex(eRT_Audio));
    EXPECT_EQ(inside, next.GetResInfo(eRT_SpecificFolderAudio, 2, false)->mResName);

    // A twin with another version is rejected and leaves the list empty.
    ASSERT_TRUE(testsupport::WriteTextFile(Index("qmwgAudioResInfo.xml"),
                                           "<WidgetAudio Version=\"1\"><AudioItem ResID=\"4\" Type=\"1\"/></WidgetAudio>"));
    StdoutCapture capture;
    next.LoadResInfoFromXml(eRT_Audio);
    EXPECT_EQ(1, widgettest::Count(capture.Lines(), "File version is not same:" + Index("qmwgAudioResInfo.xml")));
    EXPECT_TRUE(next.GetResInfoList(eRT_Audio).empty());

    // Holds an unknown type 12, a foreign element name, a valid record 6, a negative id, and type
    // 0.
    ASSERT_TRUE(testsupport::WriteTextFile(
        Index("qmwgAudioResInfo.xml"),
        "<WidgetAudio Version=\"9213426\"><AudioItem ResID=\"4\" Type=\"12\"/><Other ResID=\"5\" Type=\"1\"/>"
        "<AudioItem ResID=\"6\" Type=\"1\"/><AudioItem ResID=\"-3\" Type=\"1\"/>"
        "<AudioItem ResID=\"8\" Type=\"0\"/></WidgetAudio>"));
    next.LoadResInfoFromXml(eRT_Audio);
    // No known type or no id: left out; a record of another type is kept like any other.
    std::vector<ResID> ids;
    for (ResInfo const& record : next.GetResInfoList(eRT_Audio)) {
        ids.push_back(record.mResID);
    }
    EXPECT_EQ((std::vector<ResID>{6, 8}), ids);
    // Record 8 keeps type 0 and so is named as a photo, from its own type rather than the list's.
    EXPECT_EQ("qmwgphoto_8.jpg", next.GetResInfoList(eRT_Audio).back().mResName);
}

// A book kept in a list of another type keeps the folder stored with it
// through the XML twin, as through the binary file: no folder of the
// current title is named or made for it.
TEST_F(ResInfoFileTest, XmlTwinKeepsAStoredBookName)
{
    // A book folder of another title, stored in lists of other types.
    std::string const book = m_archive.mPlayerDataPath + "OTHER-PKG/SD-0-4/";
    // The folder the store would make for id 4 in the current title; it must never be created.
    std::string const madeHere = m_archive.mGameDataPath + "SD-" + std::to_string(m_archive.mPlayerId) + "-4";
    for (EResType type : {eRT_UnSharePhoto, eRT_SpecificFolderArt, eRT_SpecificFolderAudio}) {
        SCOPED_TRACE(type);
        m_store.GetResInfoList(type).clear();
        // Record 4 is marked as a story book inside a list of another type.
        AddRecord(m_store, type, 4, book).mResType = eRT_ScrapBook;
        AddRecord(m_store, type, 5, "/p/x.wav");
        m_store.SaveResInfoToXml(type);
        MediaCenter next(&m_owner);
        next.Initialize();
        next.LoadResInfoFromXml(type);
        ASSERT_EQ(2u, next.GetResInfoList(type).size());
        EXPECT_EQ(eRT_ScrapBook, next.GetResInfoList(type).front().mResType);
        EXPECT_EQ(book, next.GetResInfoList(type).front().mResName);
        EXPECT_EQ("/p/x.wav", next.GetResInfoList(type).back().mResName);
    }
    // Loading a stored book name creates no folder for the current title.
    EXPECT_FALSE(widgettest::Exists(madeHere));
}

}  // namespace
