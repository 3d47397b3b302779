// The run's first tutorial board, in a process of its own: a function-local
// flag remembers it for the rest of the run.
#include "game/minigames/A2Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/support/BoardBench.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace boardbench {
namespace {

class A2FirstTutorialTest : public BoardBench {};

TEST_F(A2FirstTutorialTest, OnlyTheRunsFirstTutorialBoardHasNoBonusTiles)
{
    std::srand(3);
    game::A2Scene& scene = Build();
    scene.SetupTiles(true);
    EXPECT_EQ(0u, scene.m_uBonusCount);
    for (game::A2Scene::tileInfo const* tile : scene.m_BonusTiles) {
        EXPECT_EQ(0u, tile->m_uKind);
        EXPECT_EQ(1u, tile->m_uPictureId);
    }
    // No first tutorial recorded: nothing of the second one is prepared.
    EXPECT_TRUE(scene.m_HTPPictures.empty());
    EXPECT_EQ(Fixed(-1), scene.m_HTPXrayPoint.x);

    scene.SetupTiles(true);
    EXPECT_EQ(2u, scene.m_uBonusCount);
    for (game::A2Scene::tileInfo const* tile : scene.m_BonusTiles) {
        EXPECT_EQ(4u, tile->m_uKind);
        EXPECT_EQ(ka::HashString("Xray"), tile->m_pAnim->m_uCurrentSequenceHash);
    }
}

}  // namespace
}  // namespace boardbench
