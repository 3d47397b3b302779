#include "tests/support/BoardBench.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameFactoryFixture.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace boardbench {

namespace {

testsupport::AnimSequence WithOrigin(char const* name, int frames)
{
    testsupport::AnimSequence sequence = animfolder::Sequence(name, frames);
    sequence.points.push_back(
        {ka::HashString("Origin"), std::vector<testsupport::AnimPoint>(static_cast<std::size_t>(frames), {0, 0})});
    return sequence;
}

testsupport::AnimSequence Background(char const* name)
{
    testsupport::AnimSequence sequence = WithOrigin(name, 1);
    sequence.points.push_back({ka::HashString("Timer"), {{30, 200}}});
    for (std::uint32_t place = 1; place <= 16; ++place) {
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
    return Write(folder, "A2_Background", {Background("Idle"), Background("Bg2"), Background("Bg3")}) &&
           Write(folder, "A2_Tiles",
                 {WithOrigin("Idle", static_cast<int>(data.pictures)), WithOrigin("Blank", 1), WithOrigin("Bomb", 2),
                  WithOrigin("Xray", 2), WithOrigin("Highlight", 1), WithOrigin("BrightHighlight", 1)}) &&
           Write(folder, "A2_Key",
                 {WithOrigin("Idle1", 1), WithOrigin("Idle2", 1), WithOrigin("Idle3", 1), WithOrigin("flourish1", 4),
                  WithOrigin("flourish2", 4), WithOrigin("flourish3", 4)}) &&
           Write(folder, "A2_Timer", {WithOrigin("Idle", 13), WithOrigin("Flash", 4), WithOrigin("TimeUP", 2)});
}

void BoardBench::SetUp()
{
    SoundFixture::SetUp();
    ASSERT_TRUE(testsupport::StartGameServices()) << "no headless OpenGL ES 1.1 context";
    std::string const anims = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(anims));
    shelltest::WriteActivityAnimations(anims);
    ASSERT_TRUE(WriteBoardAnimations(anims));
}

void BoardBench::TearDown()
{
    m_pScene.reset();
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
    m_pScene.reset(new game::A2Scene(firstVisit));
    return *m_pScene;
}

void BoardBench::Frame(int count)
{
    for (int i = 0; i < count; ++i) {
        Advance(kFrameMs);
        testsupport::UpdateGameServices(m_pScene.get(), kFrameMs);
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.state == PlatformControl::AudioPlayState::Playing) {
                PlatformControl::FinishAudio(play.id);
            }
        }
    }
}

ka::Vector2 BoardBench::PlacePoint(std::uint32_t place)
{
    std::uint32_t const row = (place - 1u) % 4u;
    std::uint32_t const column = (place - 1u) / 4u;
    return ka::Vector2(Fixed(static_cast<int>(100u + 40u * column)), Fixed(static_cast<int>(20u + 40u * row)));
}

std::uint32_t BoardBench::PlaceAt(ka::Vector3 const& position)
{
    for (std::uint32_t place = 1; place <= 16; ++place) {
        ka::Vector2 const at = PlacePoint(place);
        if (at.x == position.x && at.y == position.y) {
            return place;
        }
    }
    return 0;
}

}  // namespace boardbench
