/*
 * Tests AnimationEngine's ordering, hit lookup and drawing, and the RenderBuffer2D that batches
 * vertices. Stub animations record what the engine does to them: JournalAnimation appends each
 * call to a shared list, StateProbe reads GL state inside Draw, and the buffered and immediate
 * stubs show when the engine flushes. The GL tests read the draw log kept by AnimGLCalls and reset
 * it wherever a count must start from zero.
 */
#include "engine/graphics2d/AnimationEngine.h"

#include "engine/graphics2d/Animation.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/RenderBuffer2D.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/engine/graphics2d/AnimGLCalls.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace animtest {
namespace {

using ka::Fixed;

// An animation that writes what happens to it into a shared journal.
class JournalAnimation : public ka::Animation {
public:
    // The journal is held by reference, so it must outlive the animation; the depth is stored as
    // the position's z.
    JournalAnimation(std::string name, Fixed depth, std::vector<std::string>& journal)
        : m_strName(std::move(name)), m_Journal(journal)
    {
        m_Position.z = depth;
    }
    void Update(std::uint32_t elapsedMs) override
    {
        m_Journal.push_back("update " + m_strName + " " + std::to_string(elapsedMs));
    }
    void Draw() override { m_Journal.push_back("draw " + m_strName); }
    void SetDepth(Fixed depth) { m_Position.z = depth; }
    void UnloadOffscreenResources() override { m_Journal.push_back("unload " + m_strName); }
    bool IsOnScreen(ka::Rectangle const& screen) const override
    {
        // IsOnScreen is const, so it records through the journal reference and the mutable
        // m_ScreenSeen.
        m_Journal.push_back("onscreen " + m_strName);
        m_ScreenSeen = screen;
        return m_bOnScreen;
    }
    bool HitTest(ka::Vector2 const&) const override { return m_bHit; }
    bool HitTestBounds(ka::Vector2 const&) const override { return m_bHitBounds; }

    std::string m_strName;
    std::vector<std::string>& m_Journal;
    bool m_bOnScreen = true;
    bool m_bHit = false;
    bool m_bHitBounds = false;
    mutable ka::Rectangle m_ScreenSeen;
};

std::vector<std::string> Names(ka::AnimationEngine const& engine)
{
    std::vector<std::string> names;
    for (ka::Animation* animation : engine.GetAnimations()) {
        // The static_cast is only valid while every listed animation is a JournalAnimation.
        names.push_back(static_cast<JournalAnimation*>(animation)->m_strName);
    }
    return names;
}

Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

TEST(AnimationEngine, InsertsBeforeTheFirstGreaterDepthThanTheWholePartAndSortsStablyOnUpdate)
{
    struct Case {
        char const* what;
        std::vector<std::int32_t> depths;  // raw 16.16, added in this order as a, b, c...
        std::vector<std::string> afterAdd;
        std::vector<std::string> afterUpdate;
    };
    // A new animation goes before the first listed one whose depth is greater than the whole part
    // of its own depth. Equal depths never exceed each other, so they keep their add order. With a
    // at 5.25 and b at 5.5, b's whole part 5 is below 5.25, so b lands first. For b at −0.5 the
    // whole part rounds down to −1, which a at −0.75 exceeds. Update later sorts stably by full
    // depth.
    Case const cases[] = {
        {"ascending", {0x10000, 0x20000, 0x30000}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"descending", {0x30000, 0x20000, 0x10000}, {"c", "b", "a"}, {"c", "b", "a"}},
        {"equal depths keep their order", {0x30000, 0x30000, 0x30000}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"5.5 goes before 5.25 until sorted", {0x54000, 0x58000}, {"b", "a"}, {"a", "b"}},
        {"-0.5 counts as -1", {-0xC000, -0x8000}, {"b", "a"}, {"a", "b"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        std::vector<std::unique_ptr<JournalAnimation>> animations;
        ka::AnimationEngine engine;
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            animations.emplace_back(new JournalAnimation(std::string(1, char('a' + i)), Raw(c.depths[i]), journal));
            engine.AddAnimation(animations.back().get());
        }
        EXPECT_EQ(c.afterAdd, Names(engine));
        engine.Update(16);
        EXPECT_EQ(c.afterUpdate, Names(engine));
        std::vector<std::string> expectedUpdates;
        for (std::string const& name : c.afterUpdate) {
            expectedUpdates.push_back("update " + name + " 16");
        }
        // Updates arrive in sorted order, so the sort runs before any animation is updated.
        EXPECT_EQ(expectedUpdates, journal);
    }
}

TEST(AnimationEngine, ListsAnAnimationAddedTwiceTwiceAndRemovesOneEntryAtATime)
{
    std::vector<std::string> journal;
    JournalAnimation a("a", Fixed(1), journal);
    JournalAnimation b("b", Fixed(2), journal);
    ka::AnimationEngine engine;
    // Removing an animation that is not listed changes nothing.
    engine.RemoveAnimation(&a);  // not listed: nothing
    engine.AddAnimation(&a);
    engine.AddAnimation(&a);
    EXPECT_FALSE(engine.HasAnimation(&b));
    engine.Update(5);
    EXPECT_EQ((std::vector<std::string>{"update a 5", "update a 5"}), journal);
    engine.RemoveAnimation(&a);
    // One removal takes out just one of the two entries.
    EXPECT_TRUE(engine.HasAnimation(&a));
    engine.RemoveAnimation(&a);
    EXPECT_FALSE(engine.HasAnimation(&a));
}

TEST(AnimationEngine, FindAnimationReturnsTheLowestDepthHitVisibleOrNot)
{
    std::vector<std::string> journal;
    JournalAnimation a("a", Fixed(3), journal);
    JournalAnimation b("b", Fixed(3), journal);
    JournalAnimation c("c", Fixed(1), journal);
    ka::AnimationEngine engine;
    EXPECT_EQ(nullptr, engine.FindAnimation(ka::Vector2(), false));
    engine.AddAnimation(&a);
    engine.AddAnimation(&b);
    // c at depth 1 goes before a and b at depth 3, which keep their add order, giving c, a, b.
    engine.AddAnimation(&c);
    a.m_bHit = b.m_bHit = true;
    a.SetVisible(false);
    // With false the engine uses HitTest: c misses, and a is the first hit, returned even though
    // it is hidden.
    EXPECT_EQ(&a, engine.FindAnimation(ka::Vector2(), false));
    // With true the engine uses HitTestBounds, which nothing passes yet.
    EXPECT_EQ(nullptr, engine.FindAnimation(ka::Vector2(), true));
    c.m_bHitBounds = true;
    EXPECT_EQ(&c, engine.FindAnimation(ka::Vector2(), true));
    // It sorts first: c moved behind the others.
    c.SetDepth(Fixed(9));
    EXPECT_EQ(&c, engine.FindAnimation(ka::Vector2(), true));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Names(engine));
}

class AnimationEngineGLTest : public AnimGLFixture {};

// The whole engine, or the part of it a list leaves out or picks: listed or
// not, a hidden animation is skipped and one off the screen unloads instead.
// An animation left out is not even asked whether it is on the screen (a HUD
// drawn apart must keep what the world's camera would unload), and a listed
// animation the engine does not hold draws nothing.
TEST_F(AnimationEngineGLTest, DrawsVisibleOnScreenAnimationsAndUnloadsTheRest)
{
    std::vector<std::string> journal;
    JournalAnimation a("a", Fixed(1), journal);
    JournalAnimation hidden("hidden", Fixed(2), journal);
    JournalAnimation away("away", Fixed(3), journal);
    JournalAnimation b("b", Fixed(4), journal);
    JournalAnimation stranger("stranger", Fixed(0), journal);
    hidden.SetVisible(false);
    away.m_bOnScreen = false;
    ka::AnimationEngine engine;
    engine.AddAnimation(&a);
    engine.AddAnimation(&hidden);
    engine.AddAnimation(&away);
    engine.AddAnimation(&b);
    engine.Update(10);
    std::vector<ka::Animation*> const list = {&b, &away, &hidden, &stranger};
    // DrawOnly follows the engine's order rather than the list's, so away comes before b even
    // though the list starts with b.
    struct {
        char const* what;
        std::function<void()> draw;
        std::vector<std::string> journal;
    } const cases[] = {
        {"all", [&] { engine.Draw(); },
         {"onscreen a", "draw a", "onscreen away", "unload away", "onscreen b", "draw b"}},
        {"except the list", [&] { engine.DrawExcept(list); }, {"onscreen a", "draw a"}},
        {"only the list", [&] { engine.DrawOnly(list); },
         {"onscreen away", "unload away", "onscreen b", "draw b"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.draw();
        EXPECT_EQ(c.journal, journal);
    }
    // Every animation is tested against raw 0xFC180000 to 0x7D000000 in 16.16, which is −1000.0 to
    // 32000.0 on both axes.
    EXPECT_EQ(Raw(static_cast<std::int32_t>(0xFC180000u)), b.m_ScreenSeen.left);
    EXPECT_EQ(Raw(static_cast<std::int32_t>(0xFC180000u)), b.m_ScreenSeen.top);
    EXPECT_EQ(Raw(0x7D000000), b.m_ScreenSeen.right);
    EXPECT_EQ(Raw(0x7D000000), b.m_ScreenSeen.bottom);
}

// Records the GL state its Draw sees.
class StateProbe : public ka::Animation {
public:
    void Update(std::uint32_t) override {}
    void Draw() override
    {
        m_bDepthTest = glIsEnabled(GL_DEPTH_TEST) != 0;
        m_bAlphaTest = glIsEnabled(GL_ALPHA_TEST) != 0;
        m_bCullFace = glIsEnabled(GL_CULL_FACE) != 0;
        glGetIntegerv(GL_DEPTH_FUNC, &m_iDepthFunc);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &m_iAlphaFunc);
        glGetFixedv(GL_ALPHA_TEST_REF, &m_AlphaRef);
        GLfixed colour[4] = {0, 0, 0, 0};
        glGetFixedv(GL_CURRENT_COLOR, colour);
        m_ColourRed = colour[0];
    }
    // The fields start opposite to the expected results (cull face on, everything else zero), so a
    // Draw that never ran fails the checks.
    bool m_bDepthTest = false;
    bool m_bAlphaTest = false;
    bool m_bCullFace = true;
    GLint m_iDepthFunc = 0;
    GLint m_iAlphaFunc = 0;
    GLfixed m_AlphaRef = 0;
    GLfixed m_ColourRed = 0;
};

TEST_F(AnimationEngineGLTest, SetsTheDrawStateAndClearsItAfterwards)
{
    for (int flags = 0; flags < 2; ++flags) {
        SCOPED_TRACE(flags);
        StateProbe probe;
        ka::AnimationEngine engine;
        engine.m_bDepthTest = engine.m_bAlphaTest = flags != 0;
        engine.AddAnimation(&probe);
        // The tests are switched on and the colour is zeroed beforehand, so each expectation shows
        // the engine setting that state itself.
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_ALPHA_TEST);
        glColor4x(0, 0, 0, 0);
        engine.Draw();
        EXPECT_EQ(flags != 0, probe.m_bDepthTest);
        EXPECT_EQ(flags != 0, probe.m_bAlphaTest);
        EXPECT_FALSE(probe.m_bCullFace);
        // 0x10000 is full red, 1.0, so the engine restores a white colour before drawing.
        EXPECT_EQ(0x10000, probe.m_ColourRed);
        if (flags != 0) {
            EXPECT_EQ(GL_LEQUAL, probe.m_iDepthFunc);
            EXPECT_EQ(GL_GREATER, probe.m_iAlphaFunc);
            // A raw alpha reference of 655 is about 0.01 (655 / 65536).
            EXPECT_NEAR(655, probe.m_AlphaRef, 1);
        }
        // After drawing, both tests are off whatever the flags were.
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    }
}

// Appends n vertices, all of one colour, to the buffer.
void Append(ka::RenderBuffer2D& buffer, int count)
{
    for (int i = 0; i < count; ++i) {
        // Positions cycle through (i % 3, i % 2, 0), with zero texture coordinates and opaque
        // white.
        buffer.AddVertex(Fixed(i % 3), Fixed(i % 2), Fixed(), Fixed(), Fixed(), 255, 255, 255, 255);
    }
}

TEST_F(AnimationEngineGLTest, RenderBufferFlushesBeforeTheVertexAfterThreeHundredThirtyNine)
{
    ka::RenderBuffer2D buffer;
    Append(buffer, 339);
    EXPECT_TRUE(GLCalls().m_DrawArrayCounts.empty());
    EXPECT_EQ(339u, buffer.GetVertexCount());
    Append(buffer, 21);
    // The first of the 21 new vertices flushes the 339 already held, then all 21 are stored.
    EXPECT_EQ((std::vector<int>{339}), GLCalls().m_DrawArrayCounts);
    EXPECT_EQ(21u, buffer.GetVertexCount());
    buffer.Flush();
    // Flushing an empty buffer issues no draw call.
    buffer.Flush();  // empty: nothing
    EXPECT_EQ((std::vector<int>{339, 21}), GLCalls().m_DrawArrayCounts);
    EXPECT_EQ(0u, buffer.GetVertexCount());
}

TEST_F(AnimationEngineGLTest, RenderBufferQuadIsSixVerticesWhereverTheBufferFlushes)
{
    ka::Vector3 const corners[4] = {ka::Vector3(Raw(1), Raw(2), Raw(3)), ka::Vector3(Raw(4), Raw(5), Raw(6)),
                                    ka::Vector3(Raw(7), Raw(8), Raw(9)), ka::Vector3(Raw(10), Raw(11), Raw(-12))};
    Fixed const u0 = Raw(100), u1 = Raw(200), v0 = Raw(300), v1 = Raw(400);
    // Vertices already held: far from the end, the quad just fitting, and a
    // flush before each of its six vertices.
    for (int held : {0, 6, 333, 334, 335, 336, 337, 338, 339}) {
        SCOPED_TRACE(held);
        ka::RenderBuffer2D byVertex;
        // With 333 held, the quad's six vertices make 339 and fit. From 334 up to 339, the flush
        // falls before the sixth vertex and then each earlier one, down to the first.
        Append(byVertex, held);
        ResetGLCalls();
        // Two triangles that share corners 1 and 2 make up the quad's six vertices.
        int const order[6] = {0, 1, 2, 2, 1, 3};
        for (int corner : order) {
            ka::Vector3 const& c = corners[corner];
            // Bit 0 of the corner picks u1 and bit 1 picks v1, so corner 3 gets (u1, v1) and
            // corner 0 gets (u0, v0).
            byVertex.AddVertex(c.x, c.y, c.z, (corner & 1) != 0 ? u1 : u0, (corner & 2) != 0 ? v1 : v0, 10, 20, 30,
                               40);
        }
        std::vector<int> const vertexDraws = GLCalls().m_DrawArrayCounts;

        ka::RenderBuffer2D byQuad;
        Append(byQuad, held);
        ResetGLCalls();
        byQuad.AddQuad(corners, u0, u1, v0, v1, 10, 20, 30, 40);
        // AddQuad must issue the same draw calls and leave the same bytes as six separate
        // AddVertex calls.
        EXPECT_EQ(vertexDraws, GLCalls().m_DrawArrayCounts);
        ASSERT_EQ(byVertex.GetVertexCount(), byQuad.GetVertexCount());
        std::size_t const bytes = byQuad.GetVertexCount() * ka::RenderBuffer2D::kVertexSize;
        EXPECT_EQ(std::vector<std::uint8_t>(byVertex.GetStorage(), byVertex.GetStorage() + bytes),
                  std::vector<std::uint8_t>(byQuad.GetStorage(), byQuad.GetStorage() + bytes));
    }
}

TEST_F(AnimationEngineGLTest, RenderBufferFlushesOnlyOnATextureChange)
{
    ka::GLTexture first(ka::TextureFormat::eRGBA);
    ka::GLTexture second(ka::TextureFormat::eRGBA);
    ka::RenderBuffer2D buffer;
    buffer.SetTexture(&first);
    Append(buffer, 6);
    // Setting the texture it already holds flushes nothing.
    buffer.SetTexture(&first);
    Append(buffer, 6);
    EXPECT_TRUE(GLCalls().m_DrawArrayCounts.empty());
    buffer.SetTexture(&second);
    // Switching textures first draws the 12 held vertices under the old texture.
    EXPECT_EQ((std::vector<int>{12}), GLCalls().m_DrawArrayCounts);
    EXPECT_EQ(&second, buffer.GetTexture());
}

TEST_F(AnimationEngineGLTest, RenderBufferVerticesAreTwentyFourBytes)
{
    ka::RenderBuffer2D buffer;
    buffer.AddVertex(Raw(1), Raw(-2), Raw(3), Raw(0x8000), Raw(0x10000), 10, 20, 30, 40);
    buffer.AddVertex(Raw(5), Raw(6), Raw(7), Raw(8), Raw(9), 1, 2, 3, 4);
    std::uint8_t const* storage = buffer.GetStorage();
    std::int32_t words[5];
    std::memcpy(words, storage, sizeof words);
    // Each vertex is five 32-bit words (x, y, z, u, v in raw 16.16) followed by four colour bytes
    // at offset 20, so the next vertex starts at byte 24.
    EXPECT_EQ((std::vector<std::int32_t>{1, -2, 3, 0x8000, 0x10000}), std::vector<std::int32_t>(words, words + 5));
    EXPECT_EQ((std::vector<std::uint8_t>{10, 20, 30, 40}), std::vector<std::uint8_t>(storage + 20, storage + 24));
    std::memcpy(words, storage + 24, 4);
    EXPECT_EQ(5, words[0]);
}

// An animation drawn through the engine's buffer: it appends vertices.
class BufferedAnimation : public ka::Animation {
public:
    explicit BufferedAnimation(int vertices) : m_iVertices(vertices) {}
    void Update(std::uint32_t) override {}
    void Draw() override { ++m_iImmediateDraws; }
    void DrawBuffered(ka::RenderBuffer2D& buffer) override
    {
        // Both buffered stubs set the same null texture, so no texture change causes their
        // flushes.
        buffer.SetTexture(nullptr);
        Append(buffer, m_iVertices);
    }
    int m_iVertices;
    int m_iImmediateDraws = 0;
};

// Draws immediately: the default DrawBuffered.
class ImmediateAnimation : public ka::Animation {
public:
    void Update(std::uint32_t) override {}
    // Records how many draw calls had been issued when its Draw ran.
    void Draw() override { m_iDrawsSeen = static_cast<int>(GLCalls().m_DrawArrayCounts.size()); }
    int m_iDrawsSeen = -1;
};

TEST_F(AnimationEngineGLTest, EngineFlushesTheBufferForImmediateDrawsAndAtTheEnd)
{
    BufferedAnimation first(6);
    ImmediateAnimation immediate;
    BufferedAnimation last(9);
    ka::AnimationEngine engine;
    engine.AddAnimation(&first);
    engine.AddAnimation(&immediate);
    engine.AddAnimation(&last);
    engine.Draw();
    EXPECT_EQ(1, immediate.m_iDrawsSeen) << "what the buffer held went out before the immediate draw";
    // The 6 buffered vertices went out before the immediate draw and the 9 at the end of Draw,
    // which leaves the buffer empty.
    EXPECT_EQ((std::vector<int>{6, 9}), GLCalls().m_DrawArrayCounts);
    EXPECT_EQ(0u, engine.GetRenderBuffer().GetVertexCount());
}

}  // namespace
}  // namespace animtest
