// The level file's chunks as the scroller scene reads them.
#include "framework/level/ScrollerScene.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/level/LadderAgent.h"
#include "framework/level/LevelText.h"
#include "framework/level/PassThroughAgent.h"
#include "framework/level/WallAgent.h"

namespace kafw {

namespace {

// The marker instance of a kind, made on first use.
template <typename T>
T* MarkerOf(T*& instance)
{
    if (instance == nullptr) {
        instance = new T();
    }
    return instance;
}

}  // namespace

bool ScrollerScene::FunFileLoaderCallback(ka::LevelLoader*, std::uint32_t chunkId, std::istringstream& in)
{
    switch (chunkId) {
    case kChunkGlobal:
    case kChunkArena:
    case kChunkAutomaticArena:
        return ReadArenaChunk(chunkId, in);
    case kChunkStringTable:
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
        std::unique_ptr<AutomaticArena> arena(new AutomaticArena(*this, in, m_uCellWidth, m_uCellHeight));
        if (in.fail() || !arena->HasGrid()) {
            ka::AutomationPrintf("ScrollerScene: \"AutomaticArena\" chunk refused\n");
            return true;
        }
        arena->Init();
        m_pAutomaticArena = std::move(arena);
        return true;
    }
    std::unique_ptr<Arena> arena(new Arena(*this, in));
    if (in.fail()) {
        ka::AutomationPrintf("ScrollerScene: \"%s\" chunk refused\n", chunkId == kChunkGlobal ? "Global" : "Arena");
        return true;
    }
    arena->Init();
    if (chunkId == kChunkGlobal) {
        m_pMainArena = std::move(arena);
        return true;
    }
    std::int32_t const index = static_cast<std::int32_t>(m_IndexedArenas.size());
    arena->SetArenaIndex(index);
    m_IndexedArenas[index] = std::move(arena);
    return true;
}

bool ScrollerScene::ReadPathChunk(std::istringstream& in)
{
    std::uint32_t ignored = 0u;
    std::uint32_t count = 0u;
    // A path record holds at least its point count and trigger count.
    if (!LevelText::SkipName(in) || !LevelText::ReadUnsigned(in, ignored) || !LevelText::ReadUnsigned(in, count) ||
        !LevelText::CountFits(in, count, 2u)) {
        ka::AutomationPrintf("ScrollerScene: \"Path\" chunk refused: head cut short or %u paths beyond the text\n",
                             count);
        LevelText::Refuse(in);
        return true;
    }
    m_pPaths.reset();
    m_uPathCount = count;
    if (count == 0u) {
        return true;
    }
    m_pPaths.reset(new ka::Path[count]);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!m_pPaths[i].Initialise(in)) {
            ka::AutomationPrintf("ScrollerScene: path %u of %u cut short; loading stops\n", i, count);
            LevelText::Refuse(in);
            return true;
        }
    }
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
    ka::RTTIBase* const marker = chunkId == kChunkWall     ? static_cast<ka::RTTIBase*>(MarkerOf(WallAgent::s_wallInstance))
                                 : chunkId == kChunkLadder ? static_cast<ka::RTTIBase*>(MarkerOf(LadderAgent::s_ladderInstance))
                                                           : static_cast<ka::RTTIBase*>(MarkerOf(PassThroughAgent::s_Instance));
    geometry.Init(m_PhysicsEngine, *pool, in, marker);
    return true;
}

}  // namespace kafw
