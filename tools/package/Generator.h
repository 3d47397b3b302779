// Builds a title package from a description: every file's bytes in memory
// first (so a refused description writes nothing), then written below a
// device root's "Title" folder.
#pragma once

#include "tests/support/AnimWriter.h"
#include "tools/package/Description.h"

#include <cstdint>
#include <string>
#include <vector>

namespace package {

struct PackageFile {
    std::string path;  // below the title folder
    std::vector<std::uint8_t> bytes;
    int oggMsecs = -1;  // >= 0: an Ogg Vorbis tone of that length, encoded when written
};

// The tile animation of one description item.
testsupport::AnimDescription BuildAnim(AnimDesc const& anim);
// The picture of one of its cells (a sequence's, or a strip's frame): the box
// of the item's size at the top left of a canvas rounded up to whole tiles.
Picture DrawCell(AnimDesc const& anim, SequenceDesc const& sequence, int frame);

// Faults of a description that would break the game: names the code opens
// missing, buttons whose frames have no tile under "Hotspot0", waited
// sequences shorter than 2 frames or looping, names given twice.
std::vector<std::string> CheckDescription(Description const& description);

// Every file of the package, in a fixed order.
std::vector<PackageFile> BuildPackage(Description const& description);

// Writes the files below titlePath, making the title's folders; false and a
// message in error when a file cannot be written.
bool WritePackage(std::string const& titlePath, std::vector<PackageFile> const& files, std::string& error);

// The folders a title package has, below the title path.
std::vector<std::string> const& TitleFolders();

}  // namespace package
