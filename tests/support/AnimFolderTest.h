// A fresh device whose title has an AnimData folder on the search paths, for
// suites that need real tile animation data without GL: the animations have
// named points and rectangles but no tiles and no texture.
#pragma once

#include "engine/graphics2d/TileAnimData.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace animfolder {

class AnimFolderTest : public testsupport::DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the description's files under name and loads them; the data
    // lives until the end of the test.
    ka::TileAnimData* Add(std::string const& name, testsupport::AnimDescription const& description);

private:
    std::string m_Folder;
    std::vector<std::unique_ptr<ka::TileAnimData>> m_Data;
};

// A sequence of that name with frames frames and no tiles.
testsupport::AnimSequence Sequence(char const* name, int frames);
// One layer and the given sequences, in shared-texture storage without a
// texture, so that nothing is uploaded.
testsupport::AnimDescription Description(std::vector<testsupport::AnimSequence> const& sequences);
// The same rectangle on every frame of the sequence.
void AddRect(testsupport::AnimSequence& sequence, char const* name, testsupport::AnimRect rect);

}  // namespace animfolder
