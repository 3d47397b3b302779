// Putting the creature maker's creature together: the shake detector on the
// accelerometer, randomising, clearing the photo and the slide of a part.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/CreatureBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace creaturebench {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

std::size_t CountDebugStarting(std::string const& start)
{
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&start](std::string const& line) {
        return line.compare(0, start.size(), start) == 0;
    }));
}

// Readings come from a thread of the test's own, as the platform's do.
void Shake(std::int32_t z)
{
    // The thread is joined at once, so the reading is injected before the caller's next frame.
    std::thread reader([z] { PlatformControl::InjectAcceleration(0, 0, z); });
    reader.join();
}

class A4AssemblyTest : public CreatureBench {
protected:
    void SetUp() override
    {
        CreatureBench::SetUp();
        // Capability 2 is on for every test. The poll-off test turns it off for its last check.
        PlatformControl::SetCapability(2, true);
    }
    // What each part should show for its current variant, without a photo.
    std::vector<std::uint32_t> Chosen() const
    {
        // Hashes the sequence name of each part's current variant with both flags false. Shown()
        // reads what each animation actually plays, so comparing the two checks that the
        // animations were switched.
        std::vector<std::uint32_t> chosen;
        for (game::partButton const* part : m_pScene->m_partButtons) {
            chosen.push_back(ka::HashString(part->SequenceName(false, false).c_str()));
        }
        return chosen;
    }
    std::vector<std::uint32_t> Shown() const
    {
        std::vector<std::uint32_t> shown;
        for (game::partButton const* part : m_pScene->m_partButtons) {
            shown.push_back(part->m_pAnim->m_uCurrentSequenceHash);
        }
        return shown;
    }
};

// The defaults: a reading of 30.0 or more counts once per polled frame; the
// fifth triggers, and 750 ms of polled frames later the creature changes.
TEST_F(A4AssemblyTest, FiveStrongFramesThenSevenHundredFiftyMsRandomise)
{
    game::A4Scene& scene = BuildEntered();
    // A fixed seed makes the randomised variants reproducible, which the changed check below
    // relies on.
    std::srand(11);
    // 29 is below the threshold, so ten frames count nothing.
    Shake(29);
    Frame(10);
    EXPECT_EQ(0u, scene.m_uShakeCount);
    // A reading of 30 counts once per frame: four frames, four counts.
    Shake(30);
    Frame(4);
    EXPECT_EQ(4u, scene.m_uShakeCount);
    EXPECT_FALSE(scene.m_bShakeDetected);
    Shake(0);
    Frame(100);  // no time window: the count waits
    EXPECT_EQ(4u, scene.m_uShakeCount);
    // This reading has magnitude 40 and is the fifth strong frame, so it triggers the shake. The
    // debug line checked below shows 40 as the magnitude.
    Shake(-40);
    Frame();
    Shake(1);
    EXPECT_TRUE(scene.m_bShakeDetected);
    EXPECT_EQ(0u, scene.m_uShakeCount);
    EXPECT_EQ(1u, CountDebugStarting("Accelerometer magnitude: 40.000000, shake number: 5"));
    // The trigger's own frame counted 50 ms.
    Frame(13);  // 700 ms
    EXPECT_FALSE(scene.m_bRandomizing);
    Frame();  // 750 ms
    EXPECT_TRUE(scene.m_bRandomizing);
    EXPECT_FALSE(scene.m_bShakeDetected);
    // Randomising resets the inactivity timer.
    EXPECT_EQ(0u, game::A4Scene::GetInactivityTimer());
    EXPECT_EQ(Chosen(), Shown());
    // With seed 11, at least one part leaves variant 0.
    bool const changed = std::any_of(scene.m_partButtons.begin(), scene.m_partButtons.end(),
                                     [](game::partButton const* part) { return part->m_uCurrentVariant != 0; });
    EXPECT_TRUE(changed);

    // The sparkle shows, plays and hides; the praise plays; then shaking counts again.
    Frame();
    EXPECT_TRUE(scene.m_pSparkle->IsVisible());
    // Twenty more frames let the sparkle finish, so randomising ends and a new strong reading of
    // 35 counts again.
    Frame(20);
    EXPECT_FALSE(scene.m_pSparkle->IsVisible());
    EXPECT_FALSE(scene.m_bRandomizing);
    Shake(35);
    Frame();
    EXPECT_EQ(1u, scene.m_uShakeCount);
}

TEST_F(A4AssemblyTest, SamplesAreNotCountedWhileThePollIsOff)
{
    // Each case sets one condition that stops polling. The scene is rebuilt for every case.
    struct Case {
        char const* what;
        void (*set)(game::A4Scene&);
    } const cases[] = {
        {"input locked", [](game::A4Scene& s) { s.LockInput(); }},
        {"instruction", [](game::A4Scene& s) { s.m_questionManager.SetState(kafw::QuestionManager::eInstruction); }},
        {"randomising", [](game::A4Scene& s) { s.m_bRandomizing = true; }},
        {"popup open", [](game::A4Scene& s) { s.m_soundPopupButtons.push_back(nullptr); }},
        {"scream test", [](game::A4Scene& s) { s.m_bScreamTestRunning = true; }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        game::A4Scene& scene = BuildEntered();
        c.set(scene);
        Shake(45);
        Frame(8);
        EXPECT_EQ(0u, scene.m_uShakeCount);
        EXPECT_FALSE(scene.m_bShakeDetected);
        // Removes the null entry that the popup case added.
        scene.m_soundPopupButtons.clear();
    }
    // With capability 2 off and no other condition set, eight frames still count nothing.
    PlatformControl::SetCapability(2, false);
    game::A4Scene& scene = BuildEntered();
    Frame(8);
    EXPECT_EQ(0u, scene.m_uShakeCount) << "no capability 2";
}

// With a trigger of 1, every strong frame restarts the delay: a steady shake
// postpones the change until it stops.
TEST_F(A4AssemblyTest, ContinuedShakeRestartsTheDelay)
{
    // Set before the scene is built.
    ka::Settings::s_pSettings->SetU32Value("Shake Count Trigger", 1);
    game::A4Scene& scene = BuildEntered();
    Shake(50);
    // Forty strong frames, 2000 ms, never randomise, because each strong frame restarts the delay.
    Frame(40);
    EXPECT_TRUE(scene.m_bShakeDetected);
    EXPECT_FALSE(scene.m_bRandomizing);
    Shake(0);
    // The last strong frame counts 50 ms, and 14 quiet frames add 700 ms for 750 ms in all, so
    // randomising starts only on the 14th frame.
    Frame(13);
    EXPECT_FALSE(scene.m_bRandomizing) << "the last strong frame restarted the delay";
    Frame();
    EXPECT_TRUE(scene.m_bRandomizing);
}

TEST_F(A4AssemblyTest, RandomisingDrawsEachPartFromItsOwnCount)
{
    game::A4Scene& scene = BuildEntered();
    // Predicts each draw as rand() modulo the part's variant count, in button order. Reseeding
    // with 7 means RandomizeMonster must draw in that same order, once per part, to match.
    std::srand(7);
    std::vector<std::uint32_t> expected;
    for (game::partButton const* part : scene.m_partButtons) {
        expected.push_back(static_cast<std::uint32_t>(std::rand()) % static_cast<std::uint32_t>(part->m_variants.size()));
    }
    std::srand(7);
    // With a photo taken, every sequence name except Claw's gains "_Photo".
    scene.m_bTookPicture = true;
    scene.RandomizeMonster();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scene.m_partButtons.size(); ++i) {
        game::partButton const* const part = scene.m_partButtons[i];
        EXPECT_EQ(expected[i], part->m_uCurrentVariant) << part->m_strName;
        // The expected name is the part name plus the value stored at the chosen variant index,
        // plus the suffix.
        names.push_back(part->m_strName + std::to_string(part->m_variants[part->m_uCurrentVariant]) +
                        (part->m_strName == "Claw" ? "" : "_Photo"));
    }
    std::vector<std::uint32_t> hashes;
    for (std::string const& name : names) {
        hashes.push_back(ka::HashString(name.c_str()));
    }
    EXPECT_EQ(hashes, Shown());
    EXPECT_EQ(6u, scene.m_sequencer.HasSeqID(0));
}

// The body's three variants: every draw lies in 0 to 2, each comes up.
TEST_F(A4AssemblyTest, BodyDrawsStayWithinItsThreeVariants)
{
    game::A4Scene& scene = BuildEntered();
    game::partButton const* const body = scene.GetPartButton(game::A4ButtonIDs::eBodyButton);
    std::vector<int> seen(3, 0);
    // Sixty draws; the nonzero product below means each of the three variants came up at least
    // once.
    for (int i = 0; i < 60; ++i) {
        scene.RandomizeMonster();
        ASSERT_LT(body->m_uCurrentVariant, 3u);
        ++seen[body->m_uCurrentVariant];
    }
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
}

TEST_F(A4AssemblyTest, ClearTakesThePhotoOff)
{
    game::A4Scene& scene = BuildEntered();
    scene.m_bTookPicture = true;
    scene.m_toolButtons[game::A4Data::eClear]->SetVisible(true);
    // The canvas is first cleared to black, so the 1 read back at (140, 60) shows that
    // ClearMonster repainted it.
    scene.m_canvas.BeginPaint();
    scene.m_canvas.Clear(ka::Vector3(Fixed(0), Fixed(0), Fixed(0)), Fixed(1));
    scene.m_canvas.EndPaint();
    for (game::partButton* part : scene.m_partButtons) {
        part->m_uCurrentVariant = 1;
    }
    scene.ClearMonster();
    EXPECT_FALSE(scene.m_bTookPicture);
    EXPECT_FALSE(scene.m_toolButtons[game::A4Data::eClear]->IsVisible());
    scene.m_canvas.CaptureBuffer();
    EXPECT_EQ(Fixed(1), scene.m_canvas.GetBufferColor(140, 60).x);
    // With variant index 1 on every part, the names end in 2, and none has "_Photo" because the
    // photo was cleared.
    EXPECT_EQ((std::vector<std::uint32_t>{ka::HashString("Mouth2"), ka::HashString("Claw2"), ka::HashString("Eye2"),
                                          ka::HashString("Body2")}),
              Shown());
}

TEST_F(A4AssemblyTest, SlidesRiseAHundredPixelsASecond)
{
    game::A4Scene& scene = Build();
    ka::TileAnimation* const eye = scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_pAnim;
    Fixed const y = eye->GetPosition().y;
    Fixed const faceY = scene.m_vFacePosition.y;
    // 50 × 65536 / 1000 truncates 3276.8 to a raw value of 3276.
    Fixed const frame = Fixed::FromRaw(50 * 65536 / 1000);  // one 50-ms frame, truncated
    scene.SlidePartUp(eye, frame);
    scene.SlideCanvasUp(frame);
    // 327600 is 100 × 3276 raw, the rise for one truncated 50-ms frame: about 5 pixels.
    EXPECT_EQ(Fixed::FromRaw(y.GetRaw() - 327600), eye->GetPosition().y);
    EXPECT_EQ(Fixed::FromRaw(faceY.GetRaw() - 327600), scene.m_vFacePosition.y);
    EXPECT_NEAR(5.0, (y - eye->GetPosition().y).ToFloat(), 0.01);
    // A null part is also passed; the test only needs the call to return.
    scene.SlidePartUp(nullptr, frame);
}

}  // namespace
}  // namespace creaturebench
