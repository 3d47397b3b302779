/*
 * Builds the player bench. SetUp writes the animation files for both player characters, their
 * idles, the move guide and the tappable rug and lamp, writes the sound files, marks every first
 * tutorial spent and turns list shuffling off; TearDown turns shuffling back on before the base
 * teardown. EnterWithPlayer turns the spawn, enemies, automatic entries, paths and walls into a
 * level text and saves it with its light textures under the scene's level name. It then sets the
 * scene manager's current id, builds, enters and draws the scene, and attaches the event recorder.
 * The other helpers read the player's position, drive touch strokes and set or read tutorial
 * flags.
 */
#include "tests/game/stealth/PlayerFixture.h"

#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveBase.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/Camera.h"
#include "framework/app/SceneManager.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/LevelObjectConstants.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1ScenePlaySupport.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace playerbench {

namespace {

using testsupport::AnimDescription;
using testsupport::AnimSequence;
using testsupport::LevelTextWriter;

constexpr std::uint32_t kSoundCallbackKey = 0x0451252cu;
constexpr std::uint32_t kTriggerKey = 0x576deff9u;

// A bench sequence whose name hash is overwritten, so names built with HashAppend (a base plus
// "_Spitball" or "_Activate") can be used without a plain string.
AnimSequence Named(std::uint32_t hash)
{
    AnimSequence sequence = stealthbench::BenchSequence("x");
    sequence.nameHash = hash;
    return sequence;
}

AnimDescription PlayerAnimation()
{
    std::uint32_t const straight[] = {game::kOrientationRight, game::kOrientationLeft, game::kOrientationUp,
                                      game::kOrientationDown};
    std::uint32_t const diagonal[] = {game::kOrientationDownRight, game::kOrientationDownLeft,
                                      game::kOrientationUpLeft, game::kOrientationUpRight};
    std::vector<AnimSequence> sequences;
    // The two arrays are walked by pointer, and the comparison with straight below tells them
    // apart, so only the four straight bases also get an "_Activate" sequence.
    for (std::uint32_t const* bases : {straight, diagonal}) {
        for (int i = 0; i < 4; ++i) {
            sequences.push_back(Named(bases[i]));
            AnimSequence thrown = Named(ka::HashAppend(bases[i], "_Spitball"));
            // One trigger value per bench frame, zero everywhere but kThrowFrame, so the throw
            // fires on exactly one frame.
            std::vector<std::uint32_t> trigger(stealthbench::kBenchFrames, 0u);
            trigger[kThrowFrame] = ka::HashString("Spitball");
            thrown.callbacks.push_back({kTriggerKey, trigger});
            // The "Spitball" point has the same offset on every frame, so where a throw starts
            // does not depend on the frame it is read on.
            thrown.points.push_back({ka::HashString("Spitball"), std::vector<testsupport::AnimPoint>(
                                                                     stealthbench::kBenchFrames, {kThrowPointX, kThrowPointY})});
            sequences.push_back(thrown);
            if (bases == straight) {
                sequences.push_back(Named(ka::HashAppend(bases[i], "_Activate")));
            }
        }
    }
    sequences.push_back(stealthbench::BenchSequence("YUF_Captured"));
    sequences.push_back(stealthbench::BenchSequence("YUF_Captured_Loop"));
    return animfolder::Description(sequences);
}

AnimDescription IdlesAnimation()
{
    std::vector<AnimSequence> sequences;
    for (char const* name : {"Idle1", "Idle2", "Idle3", "Idle4", "Roar1", "Roar2", "Roar3"}) {
        sequences.push_back(stealthbench::BenchSequence(name));
    }
    // Sequences keep the order of the name list, so sequences[0] is "Idle1", and its sound
    // callback carries "GVPL085" on frame 1 only.
    std::vector<std::uint32_t> sound(stealthbench::kBenchFrames, 0u);
    sound[1] = ka::HashString("GVPL085");
    sequences[0].callbacks.push_back({kSoundCallbackKey, sound});
    return animfolder::Description(sequences);
}

}  // namespace

// Counts matching entries among every recorded event type; 0 when the type was never fired.
std::size_t PlayerEvents::Count(std::uint32_t type) const
{
    return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
}

void PlayerFixture::SetUp()
{
    // The base setup runs first because the title path used below comes from its device.
    PropFixture::SetUp();
    std::string const folder = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(playtest::WriteTappableAnimations(m_device.TitlePath(), 0u));
    for (char const* name : {"A1_Pello", "A1_Brumm"}) {
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, PlayerAnimation()));
    }
    for (char const* name : {"A1_Pello_Idles", "A1_Brumm_Idles"}) {
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, IdlesAnimation()));
    }
    ASSERT_TRUE(testsupport::WriteAnimFiles(
        folder, "A1_MoveGuide",
        animfolder::Description({stealthbench::BenchSequence("Dot"), stealthbench::BenchSequence("End")})));
    testsupport::AnimDescription const tappable =
        playtest::Tappable(stealthbench::BenchAnimation(stealthbench::BenchSequenceNames()));
    for (char const* name : {"A1_BearRug", "A1_Light"}) {
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, tappable));
    }
    // Every first tutorial is marked spent, so none plays unless a test re-arms it with
    // ArmTutorial.
    for (auto& entry : game::A1Scene::s_FirstTutorialPerPowerMap) {
        entry.second.first = false;
    }
    // Shuffling stays off until TearDown, so lists such as dialogue banks are not reordered at
    // random during a test.
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    for (char const* sound : {"SFX_InactiveObject", "SFX_Spitball", "SFX_SpitballCandleOut", "SFX_SouvenirCollect",
                              "GVNA169", "GVNA170", "GVPL085", "SFX_BrummoScratchTop"}) {
        WriteOgg(std::string(sound) + ".ogg", 200);
    }
}

void PlayerFixture::TearDown()
{
    // Shuffling is restored before the base teardown, so the global setting does not carry into
    // the next test.
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
    PropFixture::TearDown();
}

game::Player& PlayerFixture::EnterWithPlayer(int x, int y, std::vector<Entry> const& automatic,
                                             std::vector<Entry> const& enemies, std::vector<Wall> const& walls,
                                             std::uint32_t sceneId, std::vector<PathRecord> const& paths)
{
    stealthbench::BenchLevel level;
    // The player spawn is always the first global entry, and the enemies follow it.
    level.global = {stealthbench::PlayerSpawn(x, y)};
    level.global.insert(level.global.end(), enemies.begin(), enemies.end());
    level.automatic = automatic;
    level.paths = paths;
    LevelTextWriter text = stealthbench::BenchLevelText(level);
    for (Wall const& wall : walls) {
        // Each wall becomes a four-corner polygon on layer 0, its corners in the order top-left,
        // top-right, bottom-right, bottom-left.
        text.AddGeometry(LevelTextWriter::kWall, 0,
                         {{{wall.left, wall.top}, {wall.right, wall.top}, {wall.right, wall.bottom},
                           {wall.left, wall.bottom}}});
    }
    std::string const name = LevelName(sceneId);
    // These are EXPECTs rather than ASSERTs, so a failed write is recorded but the scene is still
    // built and the player returned.
    EXPECT_TRUE(stealthbench::WriteLightTextures(m_device.TitlePath(), {name}));
    EXPECT_TRUE(text.Save(m_device.TitlePath() + "/Levels", name));
    // The player decides at construction whether a capture uses the tentacle,
    // from the scene manager's current scene.
    if (kafw::SceneManager* const manager = kafw::SceneManager::sm_pInstance) {
        // The id is written only when a scene manager instance exists; the player reads it when it
        // is constructed.
        kafw::SceneData data = manager->GetSceneData();
        data.id = sceneId;
        manager->SetSceneData(data);
    }
    // The earlier scene is destroyed before the new one is constructed, so two scenes never exist
    // at once.
    m_pScene.reset();
    m_pScene.reset(new Scene(sceneId, true));
    m_pScene->Enter();
    // The camera is updated and one draw is done so the tiles are placed and taps can hit them.
    m_pScene->GetCamera()->Update(0);
    m_pScene->Draw(m_pScene->GetScrollerView());
    // Both sequencers are emptied and gameplay is resumed if it is paused, so the test's frames
    // drive play straight away.
    m_pScene->m_Sequencer.Empty();
    m_pScene->m_HighlightSequencer.Empty();
    if (m_pScene->m_bGameplayPaused) {
        m_pScene->ResumeGameplay(true);
    }
    // The recorder is attached to each new player; m_Events keeps what earlier entries recorded.
    ThePlayer().ka::EventSource<game::Player>::AddListener(&m_Events);
    // The audio log is cleared last, so sounds played while entering are not counted.
    PlatformControl::ClearAudioLog();
    return ThePlayer();
}

ka::Vector2 PlayerFixture::PlayerAt() const
{
    ka::Vector3 const at = ThePlayer().GetPosition();
    return ka::Vector2(at.x, at.y);
}

void PlayerFixture::Stroke(std::vector<ka::Vector2> const& points)
{
    // A stroke always begins with a trigger at the player's own position; with no points, the
    // release also happens there.
    ThePlayer().OnTriggeredTouch(PlayerAt());
    for (ka::Vector2 const& point : points) {
        ThePlayer().OnHeldTouch(point);
    }
    ThePlayer().OnReleasedTouch(points.empty() ? PlayerAt() : points.back());
}

void PlayerFixture::ArmTutorial(std::uint32_t id)
{
    game::A1Scene::s_FirstTutorialPerPowerMap[id].first = true;
}

bool PlayerFixture::TutorialSpent(std::uint32_t id)
{
    // A tutorial counts as spent when its flag is false, which is how SetUp leaves all of them.
    return !game::A1Scene::s_FirstTutorialPerPowerMap[id].first;
}

ka::Vector2 PlayerFixture::At(double x, double y)
{
    // Rounds to the nearest 16.16 raw value; for example 75.5 becomes 75.5 * 65536 = 4947968,
    // exactly 75.5.
    return ka::Vector2(Fixed::FromRaw(static_cast<std::int32_t>(std::lround(x * 65536.0))),
                       Fixed::FromRaw(static_cast<std::int32_t>(std::lround(y * 65536.0))));
}

}  // namespace playerbench
