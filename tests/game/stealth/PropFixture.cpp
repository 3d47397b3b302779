/*
 * Prepares the stealth bench for prop tests by writing every prop sound and voice line as a file,
 * and gives tests small helpers. Enter loads a level and then clears the audio log, so Played
 * counts only sounds made after the level is in. Saved, Save and HasBadge all go through the
 * static GameSaveGame::s_pSaveGame, so a save game must exist when they are called. StateOf and
 * SequenceOf read a prop's state machine and tile animation.
 */
#include "tests/game/stealth/PropFixture.h"

#include "engine/core/StateBase.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"

namespace propbench {

void PropFixture::SetUp()
{
    StealthBench::SetUp();
    for (char const* sound :
         {"SFX_SqueakyGlobe", "SFX_TVJibberish", "SFX_RubberDucky", "SFX_ToyRobot", "SFX_TinnyMonster", "SFX_EerieRiff",
          "SFX_GongShow", "SFX_RugShuffle", "SFX_LadderClang", "SFX_PigSqueal", "SFX_TentacleScreenWipe", "SFX_PigOink",
          "GVPL055", "GVPL056", "GVPL057", "GVPL058", "GVBR048", "GVBR049", "GVBR050", "GVBR051"}) {
        // Each name gets the .ogg extension here, while Played matches on part of the name, so
        // tests can count these files without the extension.
        WriteOgg(std::string(sound) + ".ogg", 200);
    }
    // The ladder roll loop is the one sound written as a wave file rather than ogg.
    WriteWave("SFX_LadderRollLoop.wav", 4000);
}

void PropFixture::Enter(std::vector<Entry> const& automatic, std::vector<PathRecord> const& paths)
{
    stealthbench::BenchLevel level;
    level.global = {stealthbench::PlayerSpawn(400, 40)};
    level.automatic = automatic;
    level.paths = paths;
    EnterLevel(level);
    // The log is cleared after EnterLevel, so any sound played while the level loads is not
    // counted.
    PlatformControl::ClearAudioLog();
}

PropFixture::PathRecord PropFixture::Straight(std::int32_t x0, std::int32_t x1, std::int32_t y)
{
    std::int32_t const middle = (x0 + x1) / 2;
    // The last field is the distance from x0, so Straight(0, 100, 200) gives (0,200) at 0,
    // (50,200) at 50 and (100,200) at 100. With an odd span such as Straight(0, 5, y), integer
    // division puts the middle at 2.
    return {{{x0, y, 1, 0, 0, 0}, {middle, y, 1, 0, 0, middle - x0}, {x1, y, 1, 0, 0, x1 - x0}}, {}};
}

int PropFixture::Played(std::string const& name)
{
    int count = 0;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Entries whose id is 0xFFFFFFFF are skipped. The match is on a substring, so
        // Played("SFX_Pig") counts both SFX_PigSqueal and SFX_PigOink.
        if (play.id != 0xFFFFFFFFu && play.file.find(name) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

std::uint32_t PropFixture::Saved(std::size_t offset)
{
    return game::GameSaveGame::s_pSaveGame->Record().U32(offset);
}

void PropFixture::Save(std::size_t offset, std::uint32_t value)
{
    game::GameSaveGame::s_pSaveGame->Record().SetU32(offset, value);
}

bool PropFixture::HasBadge(int badge)
{
    return game::GameSaveGame::s_pSaveGame->GetData_Badge(badge);
}

std::uint32_t PropFixture::StateOf(game::InteractableBase const& prop)
{
    ka::StateBase const* const state = prop.m_StateMachine.GetCurrentState();
    // Returns 0 when the machine has no current state yet.
    return state != nullptr ? state->GetId() : 0u;
}

std::uint32_t PropFixture::SequenceOf(game::InteractableBase& prop)
{
    // Dereferences the tile animation without a check, so the prop must have one.
    return prop.GetTileAnimation()->m_uCurrentSequenceHash;
}

}  // namespace propbench
