/*
 * Tests ScreenTransition with a wipe model read from a model file that each case writes itself.
 * The fixture adds the model manager to the clock fixture. Make rebuilds screen 0 when another
 * size is wanted, writes the bytes and creates the transition from them. The cases check how the
 * model is placed and its capture texture mapped at two screen sizes. They also check how the
 * captured frame's alpha runs down while a sequence plays once, and that the capture covers the
 * whole screen. A missing, empty, foreign or incomplete file must leave the transition on plain
 * fades.
 */
#include "framework/app/ScreenTransition.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialInstance.h"
#include "engine/graphics3d/ModelInstance.h"
#include "engine/graphics3d/ModelManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/ScreenClockTest.h"
#include "tests/framework/app/WipeModel.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/ModelFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using ka::Fixed;
using kafw::ScreenTransition;
using fwtest::WipeModel;
using testsupport::ModelFixture;
using testsupport::Rgba;

Rgba const kRed{255, 0, 0, 255};
Rgba const kGreen{0, 255, 0, 255};
Rgba const kBlue{0, 0, 255, 255};

// The model manager made, screen 0 remade at other sizes on demand.
class ScreenTransitionWipeTest : public fwtest::ScreenClockTest {
protected:
    void SetUp() override
    {
        ScreenClockTest::SetUp();
        // The model manager is made after the host and, in TearDown, destroyed before it, with the
        // transition destroyed first of all.
        ka::ModelManager::Create();
    }
    void TearDown() override
    {
        ScreenTransition::Destroy();
        ka::ModelManager::Destroy();
        ScreenClockTest::TearDown();
    }
    // Screen 0 of width x height, then a transition with that model file.
    ScreenTransition& Make(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> const& bytes)
    {
        // 320 x 240 is the screen the base fixture already made; any other size rebuilds the
        // screen manager, and the new screen 0 has to be made active again.
        if (width != 320 || height != 240) {
            ka::ScreenManager::Destroy();
            PlatformControl::SetScreenSize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
            ka::ScreenManager::Create();
            ka::ScreenManager::Get()->SetActiveScreen(0);
        }
        // Every case writes to the same path, so a loop must Destroy the transition before the
        // next Make; a Create with an instance already present changes nothing.
        std::string const path = m_device.MakePath("Title/ScreenTransition.mmd");
        EXPECT_TRUE(testsupport::WriteFile(path, bytes));
        ScreenTransition::Create(path);
        return *ScreenTransition::Get();
    }
    ScreenTransition& Make(std::uint32_t width, std::uint32_t height)
    {
        return Make(width, height, testsupport::WriteModelFile(WipeModel(width, height), false).bytes);
    }
    // Colours the frame buffer's upper rows red and the lower ones green.
    static void PaintHalves(std::uint32_t width, std::uint32_t height)
    {
        // The scissor test is turned off first so the green clear fills the whole buffer.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // The box starts at row height / 2 and runs past the top of the buffer; for 240 rows, rows
        // 120 to 239 are cleared red.
        glScissor(0, static_cast<GLint>(height / 2), static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Turned off again so that later clears in the test are not clipped.
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(ScreenTransitionWipeTest, WithoutAModelPlayKeepsTheMode)
{
    // An empty path gives no model, and Play then has nothing to start.
    ScreenTransition::Create("");
    ScreenTransition& transition = *ScreenTransition::Get();
    EXPECT_EQ(nullptr, transition.GetModelInstance());
    transition.FadeOut(500);
    transition.Play("Wipe", Fixed::FromRaw(0x100));
    EXPECT_TRUE(transition.IsFadeMode());
    // Play leaves the state set by FadeOut as it was: still fade mode, with the wait count the
    // fade already reports.
    EXPECT_EQ(ScreenTransition::kDelayFrames, transition.GetFramesWaited());
    EXPECT_TRUE(transition.IsFadedOrTransitioning()) << "the fade goes on";
}

TEST_F(ScreenTransitionWipeTest, ModelIsPlacedAndMappedOntoTheScreenPart)
{
    struct {
        std::uint32_t width, height, textureWidth, textureHeight;
        std::int32_t scaleU, scaleV, offsetV;
        ka::Vector3 position;
    } const cases[] = {
        {320, 240, 512, 256, 0xa000, -0xf000, -0x1000, ka::Vector3(Fixed(160), Fixed(120), Fixed(640))},
        {480, 272, 512, 512, 0xf000, -0x8800, -0x7800, ka::Vector3(Fixed(240), Fixed(136), Fixed(960))},
    };
    // In both cases the texture sizes are the next power of two at or above each screen dimension
    // (320 to 512, 240 to 256, 480 and 272 to 512). The model sits at the screen centre with z
    // twice the width.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.width);
        ScreenTransition& transition = Make(c.width, c.height);
        ASSERT_NE(nullptr, transition.GetModelInstance());
        EXPECT_EQ(c.textureWidth, transition.GetTextureWidth());
        EXPECT_EQ(c.textureHeight, transition.GetTextureHeight());
        EXPECT_EQ(c.position, transition.GetModelInstance()->GetPosition());
        ASSERT_NE(nullptr, transition.GetCaptureMaterial());
        ka::Material const& capture = *transition.GetCaptureMaterial()->GetCurrentMaterial();
        EXPECT_EQ(c.scaleU, capture.m_TextureScaleU.GetRaw());
        EXPECT_EQ(c.scaleV, capture.m_TextureScaleV.GetRaw());
        EXPECT_EQ(0, capture.m_TextureOffsetU.GetRaw());
        EXPECT_EQ(c.offsetV, capture.m_TextureOffsetV.GetRaw());
        EXPECT_TRUE(capture.m_bAlphaTest);
        EXPECT_FALSE(transition.GetRenderer().m_bLighting);
        EXPECT_FALSE(transition.GetRenderer().m_bDepthTest);
        // Destroyed each round so the next Make builds a new transition from the new file.
        ScreenTransition::Destroy();
    }
}

TEST_F(ScreenTransitionWipeTest, CapturedScreenFadesOutAndTheWipeEnds)
{
    ScreenTransition& transition = Make(320, 240);
    // The rate is the raw amount the capture alpha drops per millisecond of update.
    transition.Play("Wipe", Fixed::FromRaw(0x100));
    EXPECT_FALSE(transition.IsFadeMode());
    EXPECT_EQ(Fixed(1), transition.GetCaptureAlpha());
    EXPECT_TRUE(transition.IsFadedOrTransitioning());
    for (std::uint32_t i = 0; i < ScreenTransition::kDelayFrames; ++i) {
        // Five counting updates: even 1000 ms each leaves the alpha at 1.
        transition.Update(1000);
    }
    EXPECT_EQ(Fixed(1), transition.GetCaptureAlpha()) << "the delay updates only count";
    transition.Update(100);
    // 100 ms at a rate of 0x100 raw takes 0x6400 off 0x10000, leaving 0x9c00.
    EXPECT_EQ(0x10000 - 100 * 0x100, transition.GetCaptureAlpha().GetRaw());
    EXPECT_FALSE(transition.IsTransitionComplete());
    // A further 200 ms would take 0xc800 more, past zero, so the alpha stops at 0.
    transition.Update(200);
    EXPECT_EQ(0, transition.GetCaptureAlpha().GetRaw()) << "never below 0";
    for (int i = 0; i < 5 && !transition.IsTransitionComplete(); ++i) {
        transition.Update(100);
    }
    EXPECT_TRUE(transition.IsTransitionComplete()) << "the sequence plays once";
    EXPECT_FALSE(transition.IsFadedOrTransitioning());

    // A sequence the model lacks: complete at once.
    transition.Play("Missing", Fixed::FromRaw(0x100));
    EXPECT_TRUE(transition.IsTransitionComplete());
}

TEST_F(ScreenTransitionWipeTest, CaptureFillsTheWholeScreen)
{
    for (auto const& size : {std::make_pair(320u, 240u), std::make_pair(480u, 272u)}) {
        SCOPED_TRACE(size.first);
        ScreenTransition& transition = Make(size.first, size.second);
        ASSERT_NE(nullptr, transition.GetCaptureMaterial());
        PaintHalves(size.first, size.second);
        transition.Capture();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // A rate of 0 keeps the capture alpha at 1, so the captured frame covers the blue clear
        // completely.
        transition.Play("Wipe", Fixed());
        transition.Draw();
        int const right = static_cast<int>(size.first) - 1;
        int const bottom = static_cast<int>(size.second) - 1;
        EXPECT_EQ(kRed, ReadPixel(0, 0));
        EXPECT_EQ(kRed, ReadPixel(right, 0));
        // The middle samples stay 2 rows clear of the red/green boundary, away from edge rounding.
        EXPECT_EQ(kRed, ReadPixel(right / 2, bottom / 2 - 2));
        EXPECT_EQ(kGreen, ReadPixel(right / 2, bottom / 2 + 2));
        EXPECT_EQ(kGreen, ReadPixel(0, bottom));
        EXPECT_EQ(kGreen, ReadPixel(right, bottom));
        ScreenTransition::Destroy();
    }
}

TEST_F(ScreenTransitionWipeTest, ModelThatCannotWipeLeavesTheFades)
{
    std::vector<std::uint8_t> const foreign = {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l'};
    ModelFixture noMaterials = WipeModel(320, 240);
    // Clearing the materials and the submeshes leaves a mesh that references nothing.
    noMaterials.materials.clear();
    noMaterials.meshes[0].subMeshes.clear();
    struct {
        char const* what;
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        {"foreign", foreign},
        {"empty file", {}},
        {"no materials", testsupport::WriteModelFile(noMaterials, false).bytes},
        {"no ScreenCapture material", testsupport::WriteModelFile(WipeModel(320, 240, false), false).bytes},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenTransition& transition = Make(320, 240, c.bytes);
        EXPECT_EQ(nullptr, transition.GetModelInstance());
        EXPECT_EQ(nullptr, transition.GetCaptureMaterial());
        // No batches are queued, so Draw has nothing of the model to render.
        EXPECT_TRUE(transition.GetRenderer().GetBatchOrder().empty());
        // Capture and Play must be harmless with no model, and the fades must still work
        // afterwards.
        transition.Capture();
        transition.Play("Wipe", Fixed::FromRaw(0x100));
        EXPECT_TRUE(transition.IsFadeMode());
        transition.FadeOut(0);
        transition.Update(16);
        EXPECT_TRUE(transition.IsFadedOrTransitioning());
        ScreenTransition::Destroy();
    }
    // A missing file: fades as well.
    ScreenTransition::Create(m_device.MakePath("Title/None.mmd"));
    EXPECT_EQ(nullptr, ScreenTransition::Get()->GetModelInstance());
}

}  // namespace
