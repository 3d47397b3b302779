/*
 * Writes the memory match's background, tile, key and timer animations into the title's AnimData
 * and runs an A2Scene against the game services. SetUp puts a journaling scene manager in place
 * through sm_pInstance. Frame advances the clock, updates the services with the scene, draws view
 * 0 and then ends every playing sound. Played reads the platform audio log past a watermark id
 * that ForgetPlays raises. Plays that name no file are matched back to an effect name by their
 * byte length, which WriteEffects makes unique per effect.
 */
#include "tests/support/BoardBench.h"

#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/AnimInfo.h"
#include "framework/app/Logger.h"
#include "game/shell/GameSoundManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameFactoryFixture.h"
#include "tests/game/shell/GameSceneManagerFixture.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace boardbench {

namespace {

// Played and ForgetPlays skip this id; because it is the largest uint32, letting it into
// ForgetPlays would lift the watermark above every later play.
constexpr std::uint32_t kFailedPlay = 0xFFFFFFFFu;
// Each tile face is this many pixels across, filled by 8-pixel tiles in a 4 x 4 grid.
constexpr std::int16_t kFaceSize = 32;

// The game's manager that keeps the exit reasons of DoneScene.
class JournalManager : public game::GameSceneManager {
public:
    void DoneScene(kafw::ExitReason::eExitReason reason) override
    {
        // The reason is journaled before the base class handles it; the list is static because the
        // manager is reached only through sm_pInstance, and SetUp clears it.
        s_Reasons.push_back(static_cast<int>(reason));
        GameSceneManager::DoneScene(reason);
    }

    static std::vector<int> s_Reasons;
};

std::vector<int> JournalManager::s_Reasons;

testsupport::AnimSequence WithOrigin(char const* name, int frames)
{
    testsupport::AnimSequence sequence = animfolder::Sequence(name, frames);
    // One (0, 0) point per frame, so every frame has its Origin.
    sequence.points.push_back(
        {ka::HashString("Origin"), std::vector<testsupport::AnimPoint>(static_cast<std::size_t>(frames), {0, 0})});
    return sequence;
}

// A 32 x 32 face of 8 x 8 tiles with its bounds on every frame, so that a
// drawn tile answers HitTest.
testsupport::AnimSequence Tiled(char const* name, int frames)
{
    testsupport::AnimSequence sequence = WithOrigin(name, frames);
    testsupport::AnimLayerBlock block{ka::HashString("Body"), {}};
    // x and y take the values 0, 8, 16 and 24, giving 16 tiles that cover the 32 x 32 face.
    for (std::int16_t y = 0; y < kFaceSize; y += 8) {
        for (std::int16_t x = 0; x < kFaceSize; x += 8) {
            block.tiles.push_back({x, y, 0, 0});
        }
    }
    for (testsupport::AnimFrame& frame : sequence.frames) {
        // Every frame gets the same single layer block of all 16 tiles.
        frame.layers = {block};
    }
    sequence.layerBlockCount = -1;
    animfolder::AddRect(sequence, "", {0, 0, kFaceSize, kFaceSize});
    // The rect just added is given the AnimInfo bounds hash, so it serves as the face's bounds.
    sequence.rects.back().nameHash = ka::AnimInfo::kBoundsRect;
    return sequence;
}

testsupport::AnimSequence Background(char const* name)
{
    testsupport::AnimSequence sequence = WithOrigin(name, 1);
    // The Timer point sits at (30, 200) on the single frame.
    sequence.points.push_back({ka::HashString("Timer"), {{30, 200}}});
    for (std::uint32_t place = 1; place <= 16; ++place) {
        // Tile points come from PlacePoint, the same function PlaceAt searches, so the two always
        // agree.
        ka::Vector2 const at = BoardBench::PlacePoint(place);
        sequence.points.push_back({ka::HashString(("Tile" + std::to_string(place)).c_str()),
                                   {{static_cast<std::int16_t>(at.x.ToInt()), static_cast<std::int16_t>(at.y.ToInt())}}});
    }
    return sequence;
}

bool Write(std::string const& folder, char const* name, std::vector<testsupport::AnimSequence> const& sequences)
{
    return testsupport::WriteAnimFiles(folder, name, animfolder::Description(sequences));
}

}  // namespace

bool WriteBoardAnimations(std::string const& folder, BoardData const& data)
{
    // Each Write runs only if all the earlier ones succeeded; the tiles' "Idle" sequence has
    // data.pictures frames, and every other sequence has a fixed count.
    return Write(folder, "A2_Background", {Background("Idle"), Background("Bg2"), Background("Bg3")}) &&
           Write(folder, "A2_Tiles",
                 {Tiled("Idle", static_cast<int>(data.pictures)), Tiled("Blank", 1), Tiled("Bomb", 2), Tiled("Xray", 2),
                  Tiled("Highlight", 1), Tiled("BrightHighlight", 1), Tiled("Flip", 2), Tiled("Flip_CA", 2),
                  Tiled("Flip_Electrical", 2)}) &&
           Write(folder, "A2_Key",
                 {WithOrigin("Idle1", 1), WithOrigin("Idle2", 1), WithOrigin("Idle3", 1), WithOrigin("flourish1", 4),
                  WithOrigin("flourish2", 4), WithOrigin("flourish3", 4)}) &&
           Write(folder, "A2_Timer", {WithOrigin("Idle", 13), WithOrigin("Flash", 4), WithOrigin("TimeUP", 2)});
}

void BoardBench::SetUp()
{
    SoundFixture::SetUp();
    // An ASSERT in SetUp returns from SetUp on failure, so nothing after a failed step runs.
    ASSERT_TRUE(testsupport::StartGameServices()) << "no headless OpenGL ES 1.1 context";
    std::string const anims = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(anims));
    shelltest::WriteActivityAnimations(anims);
    ASSERT_TRUE(WriteBoardAnimations(anims));
    // The game's manager is destroyed before the journaling one replaces it through sm_pInstance.
    game::GameSceneManager::Destroy();
    JournalManager::s_Reasons.clear();
    kafw::SceneManager::sm_pInstance = new JournalManager();
    kafw::Logger::Create();
}

void BoardBench::TearDown()
{
    // The scene is destroyed first, while the logger and the services it was built on still exist.
    m_pScene.reset();
    kafw::Logger::Destroy();
    testsupport::StopGameServices();
    SoundFixture::TearDown();
}

void BoardBench::SetMode(game::GameSceneManager::GameMode mode, bool leadIsPello)
{
    game::GameSceneManager* const manager = game::GameSceneManager::Get();
    manager->SetGameMode(mode);
    manager->m_bLeadIsPello = leadIsPello;
}

void BoardBench::WriteBoard(BoardData const& data)
{
    ASSERT_TRUE(WriteBoardAnimations(m_device.TitlePath() + "/AnimData", data));
}

game::A2Scene& BoardBench::Build(bool firstVisit)
{
    m_pScene.reset();
    // The reset above destroys the old scene before the new one is constructed, so two scenes
    // never exist at once.
    m_pScene.reset(new game::A2Scene(firstVisit));
    return *m_pScene;
}

game::A2Scene& BoardBench::Play()
{
    game::A2Scene& scene = Build();
    scene.Enter();
    return scene;
}

bool BoardBench::RunToDone(int count)
{
    std::size_t const before = JournalManager::s_Reasons.size();
    // The loop stops after the first frame in which a reason is journaled, or after count frames;
    // the default 60 frames of 50 ms cover 3 seconds.
    for (int i = 0; i < count && JournalManager::s_Reasons.size() == before; ++i) {
        Frame();
    }
    return JournalManager::s_Reasons.size() > before;
}

void BoardBench::Frame(int count)
{
    for (int i = 0; i < count; ++i) {
        Advance(kFrameMs);
        testsupport::UpdateGameServices(m_pScene.get(), kFrameMs);
        if (m_pScene != nullptr) {
            m_pScene->GetView(0)->Draw();
        }
        // Sounds are ended after the draw, so any queued voice can start on the next frame.
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.state == PlatformControl::AudioPlayState::Playing) {
                PlatformControl::FinishAudio(play.id);
            }
        }
    }
}

void BoardBench::Touch(bool down, int x, int y)
{
    // The first argument is 100 for down and 0 for up; the coordinates are cast to 16 bits.
    PlatformControl::InjectTouch(down ? 100 : 0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    // Input is updated at once, so the view's HandleInput sees the new touch without waiting for a
    // frame.
    ka::Input::s_pInput->Update(0);
    if (m_pScene != nullptr) {
        m_pScene->GetView(0)->HandleInput();
    }
}

void BoardBench::WriteVoices(std::vector<std::string> const& names) const
{
    for (std::string const& name : names) {
        WriteOgg(name + ".ogg", 100);
    }
}

void BoardBench::WriteEffects(std::vector<std::string> const& names)
{
    // A buffer's play names no file: each effect gets a length of its own.
    for (std::string const& name : names) {
        // The lengths grow with the map, giving 800, 802, 804 and so on, so each effect's play can
        // be told apart by its byte count.
        std::uint32_t const bytes = 800u + 2u * static_cast<std::uint32_t>(m_Effects.size());
        WriteWave("Memory/" + name + ".wav", bytes);
        m_Effects[bytes] = name;
    }
    // The resident effects are reloaded so the files just written are loaded into memory; this
    // assumes the sound manager is the game's.
    static_cast<game::GameSoundManager*>(ka::SoundManager::sm_pInstance)->LoadResidentSFX();
}

std::vector<std::string> BoardBench::Played() const
{
    std::vector<std::string> names;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Only plays whose ids are above the watermark are reported.
        if (play.id == kFailedPlay || play.id <= m_uLastPlay) {
            continue;
        }
        if (play.file.empty()) {
            // A play without a file comes from an effect buffer and is named by its byte length,
            // or "?" if no effect has that length.
            std::map<std::uint32_t, std::string>::const_iterator const effect = m_Effects.find(play.bytes);
            names.push_back(effect != m_Effects.end() ? effect->second : "?");
            continue;
        }
        // "Voices/Hi.ogg" gives "Hi"; with no slash, npos + 1 wraps to 0, so the whole name is
        // kept.
        std::string name = play.file.substr(play.file.find_last_of('/') + 1);
        names.push_back(name.substr(0, name.find('.')));
    }
    return names;
}

void BoardBench::ForgetPlays()
{
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // The watermark becomes the highest id seen so far, so only plays with larger ids appear
        // in Played afterwards.
        if (play.id != kFailedPlay && play.id > m_uLastPlay) {
            m_uLastPlay = play.id;
        }
    }
}

std::vector<int> BoardBench::DoneReasons()
{
    return JournalManager::s_Reasons;
}

std::vector<std::vector<std::string>> BoardBench::LogRows()
{
    return shelltest::LearningLogRows();
}

ka::Vector2 BoardBench::PlacePoint(std::uint32_t place)
{
    // Place 6 gives row 1 and column 1, which is (140, 60); place 16 gives (220, 140).
    std::uint32_t const row = (place - 1u) % 4u;
    std::uint32_t const column = (place - 1u) / 4u;
    return ka::Vector2(Fixed(static_cast<int>(100u + 40u * column)), Fixed(static_cast<int>(20u + 40u * row)));
}

std::uint32_t BoardBench::PlaceAt(ka::Vector3 const& position)
{
    // The search compares x and y exactly and ignores z; it returns 0 when no place matches.
    for (std::uint32_t place = 1; place <= 16; ++place) {
        ka::Vector2 const at = PlacePoint(place);
        if (at.x == position.x && at.y == position.y) {
            return place;
        }
    }
    return 0;
}

}  // namespace boardbench
