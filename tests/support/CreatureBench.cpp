/*
 * Writes the creature maker's animations into the title's AnimData: a background carrying every
 * named point, button animations with a 20 x 20 "Hotspot0" on each state, and part variants. It
 * then drives an A4Scene against the game services. SetUp resets the scene's once-a-run flags and
 * sets the screen size before the services start, and TearDown resets the flags again. InputFrame
 * sets the buttons, updates input and lets the scene's HandleInput answer before running Frame,
 * which advances the clock, updates the services and ends every playing sound. The audio log and
 * the captured debug lines are queried afterwards.
 */
#include "tests/support/CreatureBench.h"

#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameFactoryFixture.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/FileTree.h"
#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace creaturebench {

namespace {

// Every point of the background, each at its own place.
char const* const kPoints[] = {
    "Color",          "Camera",        "Sound",          "Test",           "Clear",          "AButton",
    "BigScareButton", "Eye",           "Claw",           "Mouth",          "Body",           "EyePart",
    "ClawPart",       "MouthPart",     "BodyPart",       "EyePartScream",  "ClawPartScream", "MouthPartScream",
    "BodyPartScream", "ScreamCanister", "Face",          "FaceScream",     "PopupBG",        "PlayButton",
    "RecordButton",   "PopupBackButton",
};

const int kButtonStates = 6;
// Every button animation gets these six sequences, placed after any extra names.
char const* const kStates[kButtonStates] = {"Inactive", "Active", "Prompt", "Trigger", "Select", "Flash"};

testsupport::AnimSequence WithOrigin(std::string const& name, int frames)
{
    testsupport::AnimSequence sequence = animfolder::Sequence(name.c_str(), frames);
    sequence.points.push_back(
        {ka::HashString("Origin"), std::vector<testsupport::AnimPoint>(static_cast<std::size_t>(frames), {0, 0})});
    return sequence;
}

testsupport::AnimSequence Background(char const* name)
{
    testsupport::AnimSequence sequence = WithOrigin(name, 1);
    // Positions come from BackgroundPoint, which the tests also call, so the files and the tests
    // always agree.
    for (char const* point : kPoints) {
        ka::Vector2 const at = CreatureBench::BackgroundPoint(point);
        sequence.points.push_back({ka::HashString(point),
                                   {{static_cast<std::int16_t>(at.x.ToInt()), static_cast<std::int16_t>(at.y.ToInt())}}});
    }
    return sequence;
}

std::vector<testsupport::AnimSequence> ButtonStates(std::vector<std::string> extra = {})
{
    std::vector<testsupport::AnimSequence> sequences;
    for (char const* state : kStates) {
        // extra is taken by value, so the states are appended to the caller's copy and the extras
        // come first.
        extra.push_back(state);
    }
    for (std::string const& name : extra) {
        testsupport::AnimSequence sequence = WithOrigin(name, 2);
        // Every state has 2 frames and the same hotspot, so a button is hit at the same place
        // whatever its state.
        animfolder::AddRect(sequence, "Hotspot0", {0, 0, 20, 20});
        sequences.push_back(sequence);
    }
    return sequences;
}

// <part><v>, <part><v>_HL and, but for the claw, the same with "_Photo".
std::vector<testsupport::AnimSequence> PartVariants(std::string const& part, int variants)
{
    std::vector<testsupport::AnimSequence> sequences;
    for (int v = 1; v <= variants; ++v) {
        std::string const name = part + std::to_string(v);
        sequences.push_back(WithOrigin(name, 1));
        sequences.push_back(WithOrigin(name + "_HL", 2));
        // The claw has no "_Photo" forms, so "A4_Claws" holds 20 sequences where "A4_Eyes" holds
        // 40.
        if (part != "Claw") {
            sequences.push_back(WithOrigin(name + "_Photo", 1));
            sequences.push_back(WithOrigin(name + "_Photo_HL", 2));
        }
    }
    return sequences;
}

bool Write(std::string const& folder, char const* name, std::vector<testsupport::AnimSequence> const& sequences)
{
    return testsupport::WriteAnimFiles(folder, name, animfolder::Description(sequences));
}

}  // namespace

ka::Vector2 CreatureBench::BackgroundPoint(std::string const& name)
{
    // The index moves in step with the order of kPoints, and each name is compared as a string.
    int index = 0;
    for (char const* point : kPoints) {
        if (name == point) {
            // Twelve a row, far enough apart that no two hotspots meet.
            return ka::Vector2(Fixed(10 + 25 * (index % 12)), Fixed(60 + 40 * (index / 12)));
        }
        ++index;
    }
    // For a name not in kPoints, On returns (4, 4).
    return ka::Vector2(Fixed(-1), Fixed(-1));
}

bool WriteCreatureAnimations(std::string const& folder)
{
    bool ok = Write(folder, "A4_Background", {Background("Idle"), Background("Room")});
    char const* const tools[] = {"A4_ColorButton",  "A4_CameraButton", "A4_SoundButton", "A4_TestButton",
                                 "A4_ClearButton",  "A4_EyeButton",    "A4_ClawButton",  "A4_MouthButton",
                                 "A4_BodyButton",   "A4_PlayButton",   "A4_RecordButton"};
    for (char const* tool : tools) {
        // ok short-circuits, so once a Write fails, no later animation is written.
        ok = ok && Write(folder, tool, ButtonStates());
    }
    ok = ok && Write(folder, "A4_BigScareButton", ButtonStates()) &&
         Write(folder, "A4_AButton", {WithOrigin("Idle", 1), WithOrigin("Flash", 2)}) &&
         Write(folder, "A4_Eyes", PartVariants("Eye", 10)) && Write(folder, "A4_Claws", PartVariants("Claw", 10)) &&
         Write(folder, "A4_Mouths", PartVariants("Mouth", 9)) && Write(folder, "A4_Body", PartVariants("Body", 10)) &&
         Write(folder, "A4_Tint", {WithOrigin("Idle", 1)}) && Write(folder, "A4_Bed", {WithOrigin("Idle", 1)}) &&
         Write(folder, "A4_Canister",
               {WithOrigin("Idle", 1), WithOrigin("Highlight", 1), WithOrigin("ScareLevel1", 1),
                WithOrigin("ScareLevel2", 1), WithOrigin("ScareLevel3", 1), WithOrigin("ScareLevel4", 1),
                WithOrigin("ScareLevel5", 1)}) &&
         Write(folder, "A4_ParentPopUp", {WithOrigin("Idle", 1)}) &&
         Write(folder, "A4_Sparkle", {WithOrigin("Idle", 2)}) && Write(folder, "A4_PopUp", {WithOrigin("Idle", 1)});
    return ok;
}

void CreatureBench::SetUp()
{
    SoundFixture::SetUp();
    // The flags are reset before the services start, and again in TearDown, so no test sees
    // another test's run state.
    game::A4Scene::ResetRunStateForTesting();
    // The size is set before StartGameServices, so screen 0 is created at the bench's size.
    PlatformControl::SetScreenSize(m_uWidth, m_uHeight);
    ASSERT_TRUE(testsupport::StartGameServices()) << "no headless OpenGL ES 1.1 context";
    std::string const anims = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(anims));
    shelltest::WriteActivityAnimations(anims);
    ASSERT_TRUE(WriteCreatureAnimations(anims));
}

void CreatureBench::TearDown()
{
    // The scene is destroyed before the services it uses are stopped.
    m_pScene.reset();
    testsupport::StopGameServices();
    game::A4Scene::ResetRunStateForTesting();
    SoundFixture::TearDown();
}

game::A4Scene& CreatureBench::Build(bool firstVisit)
{
    m_pScene.reset();  // the old scene goes before the new one is built
    return Adopt(new game::A4Scene(firstVisit));
}

game::A4Scene& CreatureBench::Adopt(game::A4Scene* scene)
{
    // The old scene is released first; the test hands ownership of scene to the bench.
    m_pScene.reset();
    m_pScene.reset(scene);
    return *m_pScene;
}

game::A4Scene& CreatureBench::BuildEntered()
{
    // The setting is in place before the scene is built and entered.
    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", true);
    game::A4Scene& scene = Build();
    scene.Enter();
    return scene;
}

void CreatureBench::Frame(int count)
{
    for (int i = 0; i < count; ++i) {
        Advance(kFrameMs);
        testsupport::UpdateGameServices(m_pScene.get(), kFrameMs);
        testsupport::FinishPlayingSounds();
    }
}

bool CreatureBench::InputFrame(std::uint32_t buttons)
{
    if (buttons != 0) {
        // Released first, so that the press is new to the controller.
        PlatformControl::SetButtons(0);
        ka::Input::s_pInput->Update(0);
    }
    PlatformControl::SetButtons(buttons);
    ka::Input::s_pInput->Update(0);
    // The scene handles input before Frame updates it; this assumes view 0 is an ActivityView, and
    // the scene's answer is what InputFrame returns.
    bool const taken = m_pScene->HandleInput(*static_cast<kafw::ActivityView*>(m_pScene->GetView(0)));
    Frame();
    // Clearing the buttons means the next frame starts with nothing held.
    PlatformControl::SetButtons(0);
    return taken;
}

bool CreatureBench::PenDown(ka::Vector2 const& at)
{
    // The first argument is 1 for down here and 0 in PenUp; InputFrame runs with no buttons held.
    PlatformControl::InjectTouch(1, static_cast<std::uint16_t>(at.x.ToInt()), static_cast<std::uint16_t>(at.y.ToInt()));
    return InputFrame();
}

bool CreatureBench::PenUp(ka::Vector2 const& at)
{
    PlatformControl::InjectTouch(0, static_cast<std::uint16_t>(at.x.ToInt()), static_cast<std::uint16_t>(at.y.ToInt()));
    return InputFrame();
}

ka::Vector2 CreatureBench::On(std::string const& point)
{
    ka::Vector2 const at = BackgroundPoint(point);
    // A 5-pixel offset lands inside the button's 20 x 20 hotspot.
    return ka::Vector2(at.x + Fixed(5), at.y + Fixed(5));
}

std::vector<std::string> CreatureBench::PlayedFiles() const
{
    std::vector<std::string> files;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Every log entry is listed, so effect plays with an empty file appear as empty strings.
        files.push_back(play.file);
    }
    return files;
}

bool CreatureBench::Played(std::string const& text) const
{
    for (std::string const& file : PlayedFiles()) {
        // This is a substring match: "Eye" matches any file whose path contains it.
        if (file.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

game::GameSaveGameData& CreatureBench::Record()
{
    return game::GameSaveGame::s_pSaveGame->Record();
}

std::size_t CreatureBench::CountDebug(std::string const& line)
{
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    // Only lines exactly equal to line are counted.
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace creaturebench
