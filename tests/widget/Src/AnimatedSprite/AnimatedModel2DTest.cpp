// Sprite models in the headless context: the quads of a frame, flipped and
// not, the pixels they draw, starting animations, boxes, the drawn
// rectangle and the light model.
#include "widget/Src/AnimatedSprite/AnimatedModel2D.h"

#include "widget/Src/AnimatedSprite/AnimatedModel2DLit.h"
#include "widget/Src/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "widget/Src/AnimatedSprite/AnimationController.h"
#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"

#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"
#include "tests/widget/WidgetGLCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using spritetest::Animation;
using spritetest::Key;
using testsupport::Rgba;
typedef std::vector<float> Floats;

// Pixels read back from the headless context: black where nothing was drawn, and the two tile
// colours of page 0.
Rgba const kBlack{0, 0, 0, 255};
Rgba const kGreen{0, 255, 0, 255};
Rgba const kRed{255, 0, 0, 255};

// Animations of the "hero" fixture.
enum { kIdle, kBoxed, kRun, kWide, kNoSprite, kEmpty };

// Keeps every playback event code in arrival order, so a test can tell whether a track was stopped
// and enabled again.
class Recorder : public AnimationPlaybackEventHandler {
public:
    void OnPlaybackEvent(int code, AnimationTrack const*) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Sizes are compared first so the loop never reads past either list. Positions are checked with
// zero tolerance and texture coordinates with 2e-5.
void ExpectWords(Floats const& want, Floats const& got, float tolerance)
{
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(want[i], got[i], tolerance) << "word " << i;
    }
}

// The wanted lists follow the order min x, min y, max x, max y, anchor x, anchor y.
void ExpectBox(Floats const& want, Math3D::Aabb2D const& box)
{
    EXPECT_EQ(want, (Floats{box.minX, box.minY, box.maxX, box.maxY, box.anchorX, box.anchorY}));
}

// Writes "hero" with three sprites and the six animations named in the enum, each lasting 1 s.
class AnimatedModel2DTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override
    {
        SpriteGLTest::SetUp();
        // Page 0 is 32 x 16: a red tile, then a green one.
        testsupport::SpriteTalFixture cells;
        // Sprite 1 has two cells and is used by "wide"; sprite 2 has none and is used by "empty".
        cells.sprites.resize(3);
        cells.sprites[0].width = 32;
        cells.sprites[0].height = 32;
        cells.sprites[0].cells = {{0, 1, 0, 0, 0}};
        cells.sprites[1].width = 64;
        cells.sprites[1].height = 32;
        cells.sprites[1].cells = {{0, 0, 0, 1, 0}, {0, 1, 0, 2, 0}};
        cells.sprites[2].width = 32;
        cells.sprites[2].height = 32;
        testsupport::SpriteAnimFixture anim;
        // The last two Key arguments act as offsets. The box tests read them back as 3 and 4 added
        // to positions, and as -3, -4 in the anchor.
        testsupport::SpriteKeyFixture boxed = Key(0, 0.0f, 3, 4);
        boxed.boxes[0] = 0;
        boxed.boxes[1] = 1;  // beyond the box count
        anim.animations = {Animation("idle", 1, 1.0f, {Key(0, 0.0f)}),
                           Animation("boxed", 1, 1.0f, {boxed}),
                           Animation("run", 1, 1.0f, {Key(0, 0.0f), Key(0, 0.5f)}),
                           Animation("wide", 1, 1.0f, {Key(1, 0.0f)}),
                           Animation("nosprite", 1, 1.0f, {Key(0xFFFF, 0.0f, 3, 4)}),
                           Animation("empty", 1, 1.0f, {Key(2, 0.0f)})};
        // The one box is (-4, -8, 6, 2) before offsets and position are added.
        anim.boxes = {{-4, -8, 6, 2}};
        ASSERT_TRUE(testsupport::WriteSprite(Root(), "hero", anim, cells,
                                             {testsupport::SpritePageBytes(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}})}));
    }

    // This is the shared renderer whose begin and end let a caller group several models' quads
    // into one draw.
    static AnimatedModel2DRender& Render() { return AnimatedModel2DRender::sInstance(); }

    // Loaded, animation started and its first key taken, at (100, 50).
    void Ready(AnimatedModel2D& model, unsigned animation)
    {
        ASSERT_TRUE(model.load("hero", 0, 0));
        ASSERT_TRUE(model.startAnimation(animation, 0));
        // The zero-time update takes the first key, without which render has no frame to draw.
        model.update(0.0f, false);
        model.setPosition({100.0f, 50.0f, 0.0f});
        widgetgl::ResetCalls();
    }

    static widgetgl::Draw const& OnlyDraw()
    {
        // The static empty draw lets the helper still return a reference when the count check has
        // failed.
        static widgetgl::Draw const none{0, 0, 0, {}};
        EXPECT_EQ(1u, widgetgl::Calls().draws.size());
        return widgetgl::Calls().draws.empty() ? none : widgetgl::Calls().draws[0];
    }
};

TEST_F(AnimatedModel2DTest, OneCellSpriteDrawsAQuadAboveLeftOfTheAnchor)
{
    AnimatedModel2D model;
    Ready(model, kIdle);
    model.render(1);
    widgetgl::Draw const& draw = OnlyDraw();
    ASSERT_GE(draw.uploads.size(), 2u);
    // The 16-pixel quad ends at the position (100, 50), so it lies above and to the left of it.
    ExpectWords({84, 34, 84, 50, 100, 50, 100, 34}, spritetest::QuadWords(draw.uploads[0], 0), 0.0f);
    // Texture coordinates stop slightly short of 1 on both axes, by different amounts. u starts at
    // 0.5, selecting the green right half of the 2 x 1 page.
    float const uEnd = 1.0f - 0.0001001f;
    float const vEnd = 1.0f - 0.0010001f;
    ExpectWords({0.5f, 0, 0.5f, vEnd, uEnd, vEnd, uEnd, 0}, spritetest::QuadWords(draw.uploads[1], 0), 2e-5f);
    // (84, 34) is drawn, so the left and top edges are inclusive. Column 100 and row 51 stay
    // black.
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(90, 40));
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(84, 34));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(100, 40));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(90, 51));

    // The drawn pixels are cleared first, so black at (90, 40) after the flipped draw shows the
    // sprite moved.
    widgetgl::ClearToPixelSpace(m_pGL->Width(), m_pGL->Height());
    widgetgl::ResetCalls();
    model.changeDirection(eDirection_Left);
    EXPECT_EQ(1, model.getFlip());
    model.render(1);
    widgetgl::Draw const& flipped = OnlyDraw();
    ASSERT_GE(flipped.uploads.size(), 2u);
    // The flipped quad is mirrored about x = 100 to cover 100..116, and the u coordinates swap
    // ends.
    ExpectWords({100, 34, 100, 50, 116, 50, 116, 34}, spritetest::QuadWords(flipped.uploads[0], 0), 0.0f);
    ExpectWords({uEnd, 0, uEnd, vEnd, 0.5f, vEnd, 0.5f, 0}, spritetest::QuadWords(flipped.uploads[1], 0), 2e-5f);
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(110, 40));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(90, 40));
}

TEST_F(AnimatedModel2DTest, DirectionFlipsAgainstTheSpriteDirection)
{
    AnimatedModel2D model;
    struct Case {
        eDirection direction;
        int flip;
    } const cases[] = {{eDirection_Left, 1}, {eDirection_Right, 0}, {eDirection_Up, 1}, {eDirection_Right, 0}};
    for (Case const& c : cases) {
        model.changeDirection(c.direction);
        EXPECT_EQ(c.flip, model.getFlip()) << c.direction;
    }
}

TEST_F(AnimatedModel2DTest, StartingThePlayingAnimationNeedsRestart)
{
    AnimatedModel2D model;
    Ready(model, kRun);
    Recorder recorder;
    model.setAnimationPlaybackEventHandler(&recorder);
    model.update(0.3f, false);
    EXPECT_TRUE(model.isPlaying());
    EXPECT_EQ(static_cast<unsigned>(kRun), model.getCurrentAnimationID());
    // Starting the playing animation without the restart flag fails and leaves its time at 0.3 s.
    EXPECT_FALSE(model.startAnimation(kRun, 0));
    AnimationTrack track;
    model.getController()->GetTrackDesc(&track);
    EXPECT_FLOAT_EQ(0.3f, track.time);
    // With restart 1 the same animation starts over at time 0.
    EXPECT_TRUE(model.startAnimation(kRun, 1));
    model.getController()->GetTrackDesc(&track);
    EXPECT_FLOAT_EQ(0.0f, track.time);
    EXPECT_TRUE(recorder.codes.empty());  // no code 1: the track stayed enabled
    // Both an index past the six animations and -1 are rejected.
    EXPECT_FALSE(model.startAnimation(99, 1));
    EXPECT_FALSE(model.startAnimation(static_cast<unsigned>(-1), 1));
    EXPECT_TRUE(model.startAnimationByName("idle"));
    EXPECT_EQ((std::vector<int>{1}), recorder.codes);  // stopped, then enabled again
    EXPECT_FALSE(model.startAnimationByName("nothing"));
    EXPECT_TRUE(model.switchToAction(kWide));
    EXPECT_EQ(static_cast<unsigned>(kWide), model.getCurrentAnimationID());
    // An action's time is its length, 1 s here; an unknown index gives 0.
    EXPECT_FLOAT_EQ(1.0f, model.getActionTime(kWide));
    EXPECT_FLOAT_EQ(0.0f, model.getActionTime(99));
    // Stopping clears the current animation to -1.
    EXPECT_TRUE(model.stop());
    EXPECT_FALSE(model.isPlaying());
    EXPECT_EQ(static_cast<unsigned>(-1), model.getCurrentAnimationID());
}

TEST_F(AnimatedModel2DTest, BoxesOfTheCurrentKey)
{
    AnimatedModel2D model;
    Ready(model, kNoSprite);
    model.setPosition({10.0f, 20.0f, 0.0f});
    Math3D::Aabb2D box;
    model.getCurrentBoxNoAlign(box, eKeyFrameBox_Collision, 1);
    ExpectBox({13, 24, 13, 24, -3, -4}, box);  // no box: zero plus offsets and position

    Ready(model, kBoxed);
    model.setPosition({10.0f, 20.0f, 0.0f});
    model.getCurrentLocalBoxNoAlign(box, eKeyFrameBox_Collision);
    // Box plus key offsets: (-4 + 3, -8 + 4, 6 + 3, 2 + 4) = (-1, -4, 9, 6).
    ExpectBox({-1, -4, 9, 6, 1, 4}, box);
    model.getCurrentLocalBoxNoAlign(box, eKeyFrameBox_1);  // number 1 of one box
    ExpectBox({3, 4, 3, 4, -3, -4}, box);
    model.getCurrentBoxNoAlign(box, eKeyFrameBox_Collision, 0);
    // Adding the position (10, 20) gives (9, 16, 19, 26).
    ExpectBox({9, 16, 19, 26, 1, 4}, box);
    model.getCurrentCollisionBoxNoAlign(box, eKeyFrameBox_Collision);
    // The collision variant gives the same edges with the anchor zeroed.
    ExpectBox({9, 16, 19, 26, 0, 0}, box);
    model.changeDirection(eDirection_Left);
    model.getCurrentLocalBoxNoAlign(box, eKeyFrameBox_Collision);
    // Facing left mirrors x: (-1 .. 9) becomes (-9 .. 1), and the anchor x becomes 9.
    ExpectBox({-9, -4, 1, 6, 9, 4}, box);
    EXPECT_TRUE(model.getFrameBoxNoAlign(box, eImageLayer_0, kBoxed, 0, eKeyFrameBox_Collision));
    // The frame query applies the current flip and the position: -9 + 10 = 1 and 1 + 10 = 11.
    ExpectBox({1, 16, 11, 26, 9, 4}, box);
    // Key 1 does not exist in "boxed", and animation 99 does not exist at all; both queries fail.
    EXPECT_FALSE(model.getFrameBoxNoAlign(box, eImageLayer_0, kBoxed, 1, eKeyFrameBox_Collision));
    EXPECT_FALSE(model.getFrameBoxNoAlign(box, eImageLayer_0, 99, 0, eKeyFrameBox_Collision));
}

TEST_F(AnimatedModel2DTest, CollisionBoxKeepsTheAlignedEdges)
{
    AnimatedModel2D model;
    Ready(model, kBoxed);
    model.setPosition({10.0f, 20.0f, 0.0f});
    Math3D::Aabb2D box;
    // It returns 1 here, with the edges and anchor of the unaligned world box.
    EXPECT_EQ(1, model.getCurrentCollisionBox(box));
    ExpectBox({9, 16, 19, 26, 1, 4}, box);
    model.changeDirection(eDirection_Left);  // the box turns to (-9, -4, 1, 6)
    model.setAlignFlags(AnimatedModel2D::eAlignMinX | AnimatedModel2D::eAlignMaxY);
    model.getCurrentLocalCollisionBox(box);
    // The expected edges are those of the box before the turn, while the anchor (9, 4) follows the
    // turn.
    ExpectBox({-1, -4, 9, 6, 9, 4}, box);  // left edge and bottom kept from the last box
}

TEST_F(AnimatedModel2DTest, RenderRectangleCoversTheCells)
{
    AnimatedModel2D model;
    Ready(model, kWide);
    Math3D::Aabb2D rect{0, 0, 0, 0, 7, 7};
    ASSERT_TRUE(model.getCurrentRenderRect(rect));
    ExpectBox({84, 34, 116, 50, 7, 7}, rect);  // 32 x 16; the anchor fields untouched
    // The 84..116 rectangle is centred on x = 100, so mirroring about the position leaves it
    // unchanged.
    model.changeDirection(eDirection_Left);
    ASSERT_TRUE(model.getCurrentRenderRect(rect));
    ExpectBox({84, 34, 116, 50, 7, 7}, rect);
    Ready(model, kEmpty);
    // A sprite with no cells still succeeds, but all six fields are zeroed, the anchor included,
    // and layer 0 is reported absent.
    ASSERT_TRUE(model.getCurrentRenderRect(rect));
    ExpectBox({0, 0, 0, 0, 0, 0}, rect);
    EXPECT_FALSE(model.layerExistNow(eImageLayer_0));
    Ready(model, kNoSprite);
    // Without a sprite the rectangle query fails and render draws nothing.
    EXPECT_FALSE(model.getCurrentRenderRect(rect));
    model.render(1);
    EXPECT_TRUE(widgetgl::Calls().draws.empty());
}

TEST_F(AnimatedModel2DTest, AutoFlushZeroWaitsForTheCallersEnd)
{
    AnimatedModel2D model;
    Ready(model, kWide);
    EXPECT_TRUE(model.layerExistNow(eImageLayer_0));
    EXPECT_FALSE(model.layerExistNow(eImageLayer_1));
    // Inside the caller's run neither call draws. end then flushes one draw: two quads of "wide"
    // and one of "idle", 6 indices each.
    Render().begin(0, 1);
    model.render(0);
    model.renderFrame(eImageLayer_0, kIdle, 0, 0);
    EXPECT_TRUE(widgetgl::Calls().draws.empty());
    Render().end();
    widgetgl::Draw const& draw = OnlyDraw();
    EXPECT_EQ(3 * 6, draw.indexCount);
    // A run left open by autoFlush 0 without a caller's begin draws nothing.
    widgetgl::ResetCalls();
    model.render(0);
    EXPECT_TRUE(widgetgl::Calls().draws.empty());
}

TEST_F(AnimatedModel2DTest, BindingByIdAndReleasingCountReferences)
{
    AnimatedSpriteDataManager& manager = AnimatedSpriteDataManager::sInstance();
    AnimatedModel2D first;
    ASSERT_TRUE(first.load("hero", 0, 0));
    unsigned const id = manager.findId("hero");
    // The first loaded sprite gets id 1.
    ASSERT_EQ(1u, id);
    AnimatedModel2D second;
    // An unknown id fails and leaves the model without sprite data.
    EXPECT_FALSE(second.loadFromID(9, 0, 0));
    EXPECT_EQ(nullptr, second.getSpriteData());
    ASSERT_TRUE(second.loadFromID(id, 0, 0));
    EXPECT_EQ(1u, manager.getSpriteData(id)->mRefCount);  // no reference of its own
    EXPECT_TRUE(second.startAnimation(kIdle, 0));
    // A failed load by name keeps the data that was bound before.
    EXPECT_FALSE(second.load("nobody", 0, 0));
    EXPECT_NE(nullptr, second.getSpriteData());  // left as it was
    second.release();  // drops the reference the first model took
    // That release brings the count to zero, and the manager forgets the id.
    EXPECT_EQ(nullptr, manager.getSpriteData(id));
    first.release();
    // A released model can no longer start an animation.
    EXPECT_FALSE(first.startAnimation(kIdle, 0));
}

TEST_F(AnimatedModel2DTest, ModelsOutlivingTheManagerReleaseQuietly)
{
    AnimatedModel2D model;
    AnimatedModel2DLit lit;
    ASSERT_TRUE(model.load("hero", 0, 0));
    ASSERT_TRUE(lit.load("hero"));
    // Both models still hold "hero" when the manager goes away, and the later release must cope
    // with that.
    DestroyManager();
    model.release();
    EXPECT_EQ(nullptr, model.getSpriteData());
}

TEST_F(AnimatedModel2DTest, LightModelDrawsOnceAKeyIsFound)
{
    AnimatedModel2DLit lit;
    ASSERT_TRUE(lit.load("hero"));
    lit.setPosition({100.0f, 50.0f, 0.0f});
    EXPECT_TRUE(lit.startAnimation(kWide, 0));
    // As in the full model, starting the same animation again needs the restart flag.
    EXPECT_FALSE(lit.startAnimation(kWide, 0));
    EXPECT_TRUE(lit.startAnimation(kWide, 1));
    EXPECT_FALSE(lit.startAnimation(99, 1));
    widgetgl::ResetCalls();
    lit.render(eImageLayer_0, -1, -1);
    EXPECT_TRUE(widgetgl::Calls().draws.empty());  // no key found yet
    lit.update(0.1f);
    // The update finds a key and reports a change, so render now has something to draw.
    EXPECT_EQ(1, lit.getChanged());
    lit.render(eImageLayer_0, -1, -1);
    // Twelve indices are the two quads of "wide".
    EXPECT_EQ(12, OnlyDraw().indexCount);
    // Its own run, without the inset of the full model's coordinates.
    ExpectWords({0, 0, 0, 1, 0.5f, 1, 0.5f, 0}, spritetest::QuadWords(OnlyDraw().uploads[1], 0), 2e-5f);
    Math3D::Aabb2D rect{};
    ASSERT_TRUE(lit.getCurrentRenderRect(rect));
    ExpectBox({84, 34, 116, 50, 0, 0}, rect);
    widgetgl::ResetCalls();
    Render().begin(0, 1);
    // A single frame of "idle" is one quad of 6 indices.
    lit.render(eImageLayer_0, kIdle, 0);  // ends the caller's run
    EXPECT_EQ(6, OnlyDraw().indexCount);
    widgetgl::ResetCalls();
    // "idle" has no frame 5, so nothing is drawn.
    lit.render(eImageLayer_0, kIdle, 5);
    EXPECT_TRUE(widgetgl::Calls().draws.empty());
    // Rendering another animation's frame leaves the current animation as "wide".
    EXPECT_EQ(static_cast<unsigned>(kWide), lit.getCurrentAnimationID());
    EXPECT_TRUE(lit.reset());
}

}  // namespace
