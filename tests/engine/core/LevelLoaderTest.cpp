/*
 * Checks that the level loader reads a text file of whitespace-separated numbers as id and body
 * pairs, and hands each id to the callback bound at construction with the stream placed at its
 * body. ChunkRecorder is that owner: it reads one number per chunk and records the pair and the
 * loader that called it. Each case writes fresh text to one level path through the device fixture
 * and loads it, and the recorder is cleared between cases. Debug lines from the platform control
 * show whether a load said why it stopped.
 */
#include "engine/core/LevelLoader.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<std::uint32_t, std::uint32_t>> Chunks;

// An owner whose chunks are one number each.
class ChunkRecorder {
public:
    // Reads the body as one unsigned number from the stream the loader passes. If that read fails,
    // body stays 0, so a pair is still recorded.
    bool OnChunk(ka::LevelLoader* loader, std::uint32_t id, std::istringstream& stream)
    {
        m_pLoader = loader;
        std::uint32_t body = 0;
        stream >> body;
        m_Chunks.emplace_back(id, body);
        return true;
    }

    Chunks m_Chunks;
    // The last loader that called OnChunk, so the test can check that the loader passes itself.
    ka::LevelLoader* m_pLoader = nullptr;
};

class LevelLoaderTest : public testsupport::DeviceTest {
protected:
    std::string Write(std::string const& text)
    {
        // Every case reuses this one path, so each write replaces the previous text.
        std::string const path = m_device.MakePath("Title/Levels/Test.fun");
        EXPECT_TRUE(testsupport::WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end())));
        return path;
    }

    ChunkRecorder m_Recorder;
    // Binds the recorder as owner and OnChunk as the member the loader dispatches each chunk to.
    ka::LevelLoader m_Loader{&m_Recorder, &ka::LevelLoaderCallback<ChunkRecorder, &ChunkRecorder::OnChunk>};
};

TEST_F(LevelLoaderTest, DispatchesEachChunkIdWithItsStream)
{
    struct Case {
        char const* what;
        std::string text;
        Chunks expected;
    };
    // Negative ids wrap to 32-bit words: -1 gives 0xFFFFFFFF, and -3042847670 gives 4294967296 -
    // 3042847670 = 1252119626. A zero byte acts as the end of the text, so an id just before it
    // has no body and is dropped like any trailing id.
    Case const cases[] = {
        {"ids and bodies", "12 7 34 9\n", {{12, 7}, {34, 9}}},
        {"last body ends the text", "12 7 34 9", {{12, 7}, {34, 9}}},
        {"any whitespace", "\t12\n\n7\r\n  34 9 ", {{12, 7}, {34, 9}}},
        {"a trailing id is not dispatched", "12 7 34", {{12, 7}}},
        {"hash above 2^31", "3042847670 1\n", {{3042847670u, 1}}},
        {"negative ids are 32-bit words", "-1 5 -3042847670 6\n", {{0xFFFFFFFFu, 5}, {1252119626u, 6}}},
        {"a word stops the load", "12 7 Global 34 9\n", {{12, 7}}},
        {"an id past 32 bits stops the load", "12 7 4294967296 9\n", {{12, 7}}},
        {"a zero byte ends the text", std::string("12 7\0 34 9\n", 11), {{12, 7}}},
        // Read on past the zero, 34 would be dispatched (with a body it cannot read).
        {"an id cut by a zero byte is a trailing id", std::string("12 7 34\0 9 56 8\n", 16), {{12, 7}}},
        {"empty", "", {}},
        {"whitespace only", " \n\t ", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives across cases, so old pairs would otherwise leak into the next
        // comparison.
        m_Recorder.m_Chunks.clear();
        m_Loader.Load(Write(c.text));
        EXPECT_EQ(c.expected, m_Recorder.m_Chunks);
    }
    // Checked once after all cases, since every dispatch passes the same loader.
    EXPECT_EQ(&m_Loader, m_Recorder.m_pLoader);
}

TEST_F(LevelLoaderTest, SaysWhyALoadStoppedEarly)
{
    struct Case {
        char const* what;
        std::string text;
        bool message;
    };
    // A clean end, including a trailing id, leaves no debug line; a word or an id over 32 bits
    // logs a reason.
    Case const cases[] = {
        {"text used up", "12 7\n", false},
        {"trailing id", "12 7 34", false},
        {"a word", "12 7 Global 9\n", true},
        {"past 32 bits", "5000000000 1\n", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first means any line present after Load comes from this case alone.
        PlatformControl::ClearDebugLines();
        m_Loader.Load(Write(c.text));
        EXPECT_EQ(c.message, !PlatformControl::GetDebugLines().empty());
    }
}

TEST_F(LevelLoaderTest, AFileThatCannotBeReadDispatchesNothing)
{
    std::string const missing = m_device.Root() + "/Title/Levels/Missing.fun";
    m_Loader.Load(missing);
    EXPECT_TRUE(m_Recorder.m_Chunks.empty());
    // BufferStream also reports false for the missing path.
    EXPECT_FALSE(m_Loader.BufferStream(missing));
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_FALSE(lines.empty());
    // The reason for the failed load names the file, and it is the last debug line written.
    EXPECT_NE(std::string::npos, lines.back().find("Missing.fun"));

    // The loader is still good for the next file.
    m_Loader.Load(Write("1 2\n"));
    // Only the new pair is present, since the failed load added none.
    EXPECT_EQ(Chunks({{1, 2}}), m_Recorder.m_Chunks);
}

}  // namespace
