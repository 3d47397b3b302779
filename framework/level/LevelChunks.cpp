/*
 * Reads the level chunks every scene shares and manages the marker singletons. ReadArena and
 * ReadPaths report refusal through the stream's fail bit, so every later read on that stream
 * stops. WallMarker makes the wall marker on demand. DeleteMarkers deletes all three markers and
 * nulls their pointers, so WallMarker makes a new wall marker afterward.
 */
#include "framework/level/LevelChunks.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Path.h"
#include "framework/level/LadderAgent.h"
#include "framework/level/LevelText.h"
#include "framework/level/PassThroughAgent.h"
#include "framework/level/WallAgent.h"

namespace kafw {
namespace LevelChunks {

namespace {

// The pointer is nulled, so deleting twice does no harm.
template <typename T>
void DeleteInstance(T*& instance)
{
    delete instance;
    instance = nullptr;
}

}  // namespace

std::unique_ptr<Arena> ReadArena(ka::Scene& scene, std::istream& in, char const* kind)
{
    std::unique_ptr<Arena> arena(new Arena(scene, in));
    // The constructor reads the body and reports failure only through the stream; the unique_ptr
    // deletes the arena when null is returned.
    if (in.fail()) {
        ka::AutomationPrintf("\"%s\" chunk refused\n", kind);
        return nullptr;
    }
    arena->Init();
    return arena;
}

void ReadPaths(std::istream& in, std::unique_ptr<ka::Path[]>& paths, std::uint32_t& count)
{
    std::uint32_t ignored = 0u;
    std::uint32_t read = 0u;
    // A path record holds at least its point count and trigger count.
    if (!LevelText::SkipName(in) || !LevelText::ReadUnsigned(in, ignored) || !LevelText::ReadUnsigned(in, read) ||
        !LevelText::CountFits(in, read, 2u)) {
        ka::AutomationPrintf("\"Path\" chunk refused: head cut short or %u paths beyond the text\n", read);
        LevelText::Refuse(in);
        return;
    }
    // Held paths are released only once the head passes; a refused head leaves them and count
    // unchanged.
    paths.reset();
    // count stays the full read count even when a later path is cut short.
    count = read;
    if (read == 0u) {
        return;
    }
    paths.reset(new ka::Path[read]);
    for (std::uint32_t i = 0; i < read; ++i) {
        if (!paths[i].Initialise(in)) {
            ka::AutomationPrintf("path %u of %u cut short; loading stops\n", i, read);
            LevelText::Refuse(in);
            return;
        }
    }
}

WallAgent* WallMarker()
{
    if (WallAgent::s_wallInstance == nullptr) {
        WallAgent::s_wallInstance = new WallAgent();
    }
    return WallAgent::s_wallInstance;
}

void DeleteMarkers()
{
    DeleteInstance(WallAgent::s_wallInstance);
    DeleteInstance(LadderAgent::s_ladderInstance);
    DeleteInstance(PassThroughAgent::s_Instance);
}

}  // namespace LevelChunks
}  // namespace kafw
