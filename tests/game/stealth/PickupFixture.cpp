/*
 * Gives the pickup tests helpers on top of PropFixture. They enter a level under a chosen scene id
 * with a reset level result, load and read the save record byte by byte, and list the bytes that
 * changed. They also build a collision notice from the player, and read state ids, hull counts and
 * level flags. All the save helpers work on GameSaveGame::s_pSaveGame's record, which is
 * sizeof(GameSaveGameData) bytes long.
 */
#include "tests/game/stealth/PickupFixture.h"

#include "engine/core/StateBase.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/PickupBase.h"
#include "game/stealth/Player.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pickupbench {

void PickupFixture::SetUp()
{
    PropFixture::SetUp();
    // Writes the sound files that the pickup and door tests expect to hear.
    for (char const* sound : {"SFX_SouvenirCollect", "SFX_DoorOpen", "SFX_DoorClose"}) {
        WriteOgg(std::string(sound) + ".ogg", 200);
    }
}

void PickupFixture::EnterAs(std::uint32_t sceneId, std::vector<Entry> const& automatic)
{
    if (m_pScene != nullptr) {
        // The last level's sounds play out (the log keeps running plays).
        Frame(10);
    }
    game::GameSceneManager* const manager = game::GameSceneManager::Get();
    // The table row is copied and given the requested id before it is installed, so the level is
    // entered under that id.
    kafw::SceneData row = manager->GetSceneDataFromTable(sceneId);
    row.id = sceneId;
    manager->SetSceneData(row);
    // Flags and results left over from a previous level would otherwise leak into the next test's
    // checks.
    manager->m_LevelResult = game::GameSceneManager::LevelResult();
    stealthbench::BenchLevel level;
    level.global = {stealthbench::PlayerSpawn(400, 40)};
    level.automatic = automatic;
    EnterLevel(level, sceneId);
    // The log is cleared once the level is in, so Played counts only what happens after entry.
    PlatformControl::ClearAudioLog();
}

void PickupFixture::LoadSave(testsupport::SaveRecordFields const& fields)
{
    std::vector<std::uint8_t> const bytes = testsupport::WriteSaveRecord(fields);
    // A failed ASSERT returns from this void helper, so a record of the wrong size is never
    // copied.
    ASSERT_EQ(sizeof(game::GameSaveGameData), bytes.size());
    std::memcpy(game::GameSaveGame::s_pSaveGame->Record().Bytes(), bytes.data(), bytes.size());
}

std::uint8_t PickupFixture::SavedByte(std::size_t offset)
{
    return game::GameSaveGame::s_pSaveGame->Record().U8(offset);
}

std::vector<std::uint8_t> PickupFixture::SaveBytes()
{
    std::uint8_t const* const bytes = game::GameSaveGame::s_pSaveGame->Record().Bytes();
    return std::vector<std::uint8_t>(bytes, bytes + sizeof(game::GameSaveGameData));
}

std::set<std::size_t> PickupFixture::ChangedSince(std::vector<std::uint8_t> const& before)
{
    std::vector<std::uint8_t> const now = SaveBytes();
    std::set<std::size_t> changed;
    std::size_t const tutorials = game::GameSaveGameData::kA1TutorialPlayed;
    // Only the length the two buffers share is compared.
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
        // The 20 bytes from kA1TutorialPlayed are left out of the result even when they change.
        bool const tutorial = i >= tutorials && i < tutorials + 20u;
        if (now[i] != before[i] && !tutorial) {
            changed.insert(i);
        }
    }
    return changed;
}

ka::CollisionInfo PickupFixture::PlayerContact(ka::AbstractHull const& self) const
{
    game::Player* const player = m_pScene->GetPlayer();
    // EXPECT is used instead of ASSERT, because gtest ASSERT macros can only be used in functions
    // that return void.
    EXPECT_NE(nullptr, player);
    ka::AbstractHull* const hull = player->GetCollisionHull();
    EXPECT_EQ(player, hull->GetOwner()) << "the player's own hull";
    ka::CollisionInfo info(*hull, true, ka::InteractionType::Notify);
    // The info holds a non-const pointer to the hull being touched, so the const reference is cast
    // away here.
    info.m_pSelf = const_cast<ka::AbstractHull*>(&self);
    return info;
}

std::uint32_t PickupFixture::StateOf(game::PickupBase const& pickup)
{
    ka::StateBase const* const state = pickup.m_StateMachine.GetCurrentState();
    // 0 stands for no current state.
    return state != nullptr ? state->GetId() : 0u;
}

std::uint32_t PickupFixture::HullsIn(std::uint32_t pool) const
{
    ka::CollisionPool* const found = m_pScene->GetCollisionPoolMap().GetPool(pool);
    // A pool that does not exist counts as 0 hulls.
    return found != nullptr ? found->GetHullCount() : 0u;
}

std::uint8_t PickupFixture::LevelFlag(int flag)
{
    return game::GameSceneManager::Get()->m_LevelResult.flags[flag];
}

}  // namespace pickupbench
