/*
 * Sets up a device with an AnimData folder under the title and a path registry, and loads tile
 * animations written there, keeping them alive until TearDown. Free helpers build minimal
 * sequences and descriptions. TearDown frees the loaded data before destroying the registry.
 */
#include "tests/support/AnimFolderTest.h"

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"

#include <gtest/gtest.h>

namespace animfolder {

void AnimFolderTest::SetUp()
{
    DeviceTest::SetUp();
    ka::PathRegistry::Create();
    m_Folder = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(m_Folder));
}

void AnimFolderTest::TearDown()
{
    m_Data.clear();
    ka::PathRegistry::Destroy();
    DeviceTest::TearDown();
}

ka::TileAnimData* AnimFolderTest::Add(std::string const& name, testsupport::AnimDescription const& description)
{
    EXPECT_TRUE(testsupport::WriteAnimFiles(m_Folder, name, description));
    // The animation is loaded by name alone, so its files must be written before this line.
    m_Data.emplace_back(new ka::TileAnimData(name.c_str(), false, false));
    EXPECT_TRUE(m_Data.back()->IsLoaded()) << name;
    return m_Data.back().get();
}

testsupport::AnimSequence Sequence(char const* name, int frames)
{
    testsupport::AnimSequence sequence;
    sequence.nameHash = ka::HashString(name);
    sequence.layerBlockCount = 0;
    sequence.frames.resize(static_cast<std::size_t>(frames));
    return sequence;
}

testsupport::AnimDescription Description(std::vector<testsupport::AnimSequence> const& sequences)
{
    testsupport::AnimDescription description;
    description.storageMode = 2;
    description.layers = {{ka::HashString("Body"), 0}};
    description.sequences = sequences;
    return description;
}

void AddRect(testsupport::AnimSequence& sequence, char const* name, testsupport::AnimRect rect)
{
    // The rectangle is repeated once per current frame, so the sequence's frames must be sized
    // before this call.
    sequence.rects.push_back({ka::HashString(name), std::vector<testsupport::AnimRect>(sequence.frames.size(), rect)});
}

}  // namespace animfolder
