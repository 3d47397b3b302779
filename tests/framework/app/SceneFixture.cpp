/*
 * Implements SceneFixture's setup and teardown, plus helpers that describe solid-colour animations
 * for WriteAnim to save. SetUp builds on the screen test: it makes the AnimData folder, sets the
 * manual clock to 1000, creates the game host and updates it once, then creates path registry,
 * input, sound and a recording scene manager, which it installs as the global instance. TearDown
 * undoes these in reverse and also clears buttons and cheats that tests may have set.
 * SolidSequence and SolidDescription share one layer hash and one texel format so the frames match
 * the described layer.
 */
#include "tests/framework/app/SceneFixture.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/sound/SoundManager.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

namespace apptest {

namespace {

// This one layer hash is used both by every frame and by the description's layer list, so the
// frames belong to the layer described.
const std::uint32_t kLayer = ka::HashString("Body");
// The texels and the description must use the same format value.
const std::uint8_t kFormat = 1;

}  // namespace

void SceneFixture::SetUp()
{
    ScreenGLTest::SetUp();
    // An ASSERT failure here returns from SetUp before any engine singletons are created.
    ASSERT_TRUE(testsupport::MakeFolders(m_device.TitlePath() + "/AnimData"));
    PlatformControl::SetClock(1000);
    ka::GameHost::Create();
    ka::GameHost::s_pGameHost->Update();
    ka::PathRegistry::Create();
    ka::Input::Create(1);
    ka::SoundManager::Create(0, nullptr, nullptr);
    m_pManager.reset(new RecordingSceneManager());
    kafw::SceneManager::sm_pInstance = m_pManager.get();
}

void SceneFixture::TearDown()
{
    m_pManager.reset();
    kafw::SceneManager::sm_pInstance = nullptr;
    PlatformControl::SetButtons(0);
    PlatformControl::SetCheatsEnabled(false);
    ka::SoundManager::Destroy();
    ka::Input::Destroy();
    ka::PathRegistry::Destroy();
    ka::GameHost::Destroy();
    ScreenGLTest::TearDown();
}

void SceneFixture::WriteAnim(std::string const& name, testsupport::AnimDescription const& description) const
{
    ASSERT_TRUE(testsupport::WriteAnimFiles(m_device.TitlePath() + "/AnimData", name, description)) << name;
}

// Adds one rectangle per frame already in the sequence. Frames added after this call get no
// bounds, so call it last.
void AddBounds(testsupport::AnimSequence& sequence, testsupport::AnimRect rect)
{
    sequence.rects.push_back(
        {ka::AnimInfo::kBoundsRect, std::vector<testsupport::AnimRect>(sequence.frames.size(), rect)});
}

// Each frame is columns x rows tiles of 8 x 8 pixels, opaque in one colour; for example, 2 x 3
// tiles give a 16 x 24 texel block.
testsupport::AnimSequence SolidSequence(char const* name, int frames, int columns, int rows, std::uint8_t r,
                                        std::uint8_t g, std::uint8_t b)
{
    testsupport::AnimSequence sequence;
    sequence.nameHash = ka::HashString(name);
    for (int f = 0; f < frames; ++f) {
        sequence.frames.push_back(testsupport::AnimGridFrame(
            kLayer, columns, rows, 8, 8, testsupport::AnimSolidTexels(kFormat, columns * 8, rows * 8, r, g, b, 255)));
    }
    return sequence;
}

// The sequences are copied into a description with the single layer and the shared format.
testsupport::AnimDescription SolidDescription(std::vector<testsupport::AnimSequence> const& sequences)
{
    testsupport::AnimDescription description;
    description.format = kFormat;
    description.layers = {{kLayer, 0}};
    description.sequences = sequences;
    return description;
}

}  // namespace apptest
