// The level file's chunks as the scroller scene reads them.
#include "framework/level/ScrollerScene.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/level/LadderAgent.h"
#include "framework/level/LevelChunks.h"
#include "framework/level/PassThroughAgent.h"
#include "framework/level/WallAgent.h"

namespace kafw {

namespace {

// The marker instance of a kind, made on first use.
template <typename T>
T* MarkerOf(T*& instance)
{
    // The first call for a kind creates the instance and stores it back through the reference, so
    // every later call returns that same object; nothing here frees it.
    if (instance == nullptr) {
        instance = new T();
    }
    return instance;
}

}  // namespace

// Each known chunk id answers true whatever its reader made of the body; an unknown id consumes
// only the next whitespace-separated word and answers false.
bool ScrollerScene::FunFileLoaderCallback(ka::LevelLoader*, std::uint32_t chunkId, std::istringstream& in)
{
    switch (chunkId) {
    case kChunkGlobal:
    case kChunkArena:
    case kChunkAutomaticArena:
        return ReadArenaChunk(chunkId, in);
    case kChunkStringTable:
        // Initialize inserts its lines ahead of any already held, so a second string-table chunk
        // renumbers the first: with 3 strings held, a chunk of 2 lines moves the old ones to
        // indices 2 to 4.
        m_StringTable.Initialize(in);
        return true;
    case kChunkPath:
        return ReadPathChunk(in);
    case kChunkWall:
    case kChunkLadder:
    case kChunkPassThrough:
        return ReadGeometryChunk(chunkId, in);
    default: {
        std::string skipped;
        in >> skipped;
        return false;
    }
    }
}

bool ScrollerScene::ReadArenaChunk(std::uint32_t chunkId, std::istringstream& in)
{
    // A refused body has failed the stream, which ends the loading; the
    // arena is not kept.
    if (chunkId == kChunkAutomaticArena) {
        // The automatic arena takes the scene's cell size; it is kept only when the stream is
        // still good and a grid was built, and Init runs before it is stored.
        std::unique_ptr<AutomaticArena> arena(new AutomaticArena(*this, in, m_uCellWidth, m_uCellHeight));
        if (in.fail() || !arena->HasGrid()) {
            ka::AutomationPrintf("ScrollerScene: \"AutomaticArena\" chunk refused\n");
            return true;
        }
        arena->Init();
        m_pAutomaticArena = std::move(arena);
        return true;
    }
    // Global replaces the main arena; a null result from ReadArena keeps nothing and still answers
    // true.
    std::unique_ptr<Arena> arena = LevelChunks::ReadArena(*this, in, chunkId == kChunkGlobal ? "Global" : "Arena");
    if (!arena) {
        return true;
    }
    if (chunkId == kChunkGlobal) {
        m_pMainArena = std::move(arena);
        return true;
    }
    // The new arena's index is the number held before it: with arenas 0 and 1 present, the next
    // one becomes 2.
    std::int32_t const index = static_cast<std::int32_t>(m_IndexedArenas.size());
    arena->SetArenaIndex(index);
    m_IndexedArenas[index] = std::move(arena);
    return true;
}

bool ScrollerScene::ReadPathChunk(std::istringstream& in)
{
    LevelChunks::ReadPaths(in, m_pPaths, m_uPathCount);
    return true;
}

bool ScrollerScene::ReadGeometryChunk(std::uint32_t chunkId, std::istringstream& in)
{
    ka::CollisionPool* const pool = m_CollisionPoolMap.GetPool(chunkId);
    Geometry& geometry = chunkId == kChunkWall     ? m_WallGeometry
                         : chunkId == kChunkLadder ? m_LadderGeometry
                                                   : m_PassThroughGeometry;
    if (pool == nullptr) {
        // Read past the body so that the chunks after it stay in step.
        ka::AutomationPrintf("ScrollerScene: no collision pool for geometry chunk %u; its shapes are skipped\n",
                             chunkId);
        geometry.ClearStreamEntry(in);
        return true;
    }
    // Every geometry of one kind shares one marker, made on first use.
    ka::RTTIBase* const marker = chunkId == kChunkWall     ? static_cast<ka::RTTIBase*>(MarkerOf(WallAgent::s_wallInstance))
                                 : chunkId == kChunkLadder ? static_cast<ka::RTTIBase*>(MarkerOf(LadderAgent::s_ladderInstance))
                                                           : static_cast<ka::RTTIBase*>(MarkerOf(PassThroughAgent::s_Instance));
    geometry.Init(m_PhysicsEngine, *pool, in, marker);
    return true;
}

}  // namespace kafw
