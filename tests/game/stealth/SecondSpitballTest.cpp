// The second-spitball line comes at the first second spitball of a program
// run and never again, in any level: this executable holds the only test that
// spends it.
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Player.h"
#include "game/stealth/Spitball.h"
#include "tests/game/stealth/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {


constexpr std::uint32_t kSpitball = game::SpitballFactory::kElementTypeId;

class SecondSpitballTest : public playerbench::PlayerFixture {};

TEST_F(SecondSpitballTest, TheSecondSpitballLineComesOncePerRun)
{
    ASSERT_TRUE(game::Player::s_FirstDoubleSpitballCollectionPerPower) << "fresh at program start";
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        game::Player& player = EnterWithPlayer(100, 150, {{kSpitball, 300, 200, {}}, {kSpitball, 340, 200, {}}});
        std::vector<game::Spitball*> const spitballs = Objects<game::Spitball>();
        int const lines = Played("GVNA170");  // the log keeps a line still playing
        player.TouchPickup(spitballs[0]);
        player.TouchPickup(spitballs[1]);
        player.TouchPickup(spitballs[1]);
        EXPECT_EQ(spitballs[0], player.m_pSpitball);
        EXPECT_TRUE(spitballs[1]->AllowCollect(&player)) << "left lying";
        EXPECT_EQ(lines + (level == 0 ? 1 : 0), Played("GVNA170"));
        EXPECT_FALSE(game::Player::s_FirstDoubleSpitballCollectionPerPower);
    }
}

}  // namespace
