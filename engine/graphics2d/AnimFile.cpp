/*
 * Defines the nil point and rectangle values and checks at compile time that each record struct
 * has its byte size in the file, so the decoded tables line up.
 */
#include "engine/graphics2d/AnimFile.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"

namespace ka {
namespace AnimFile {

// -32768 is the 0x8000 bit pattern in a 16-bit member.
const PointEntry NIL_POINT_ENTRY = {-32768, -32768};
const RectEntry NIL_RECT_ENTRY = {-32768, -32768, -32768, -32768};

// Padding in any struct would stop the build here.
static_assert(sizeof(Header) == kHeaderSize, "header fields match the file's 36 bytes");
static_assert(sizeof(LayerEntry) == kLayerEntrySize, "layer entry is 8 bytes");
static_assert(sizeof(SequenceEntry) == kSequenceEntrySize, "sequence entry is 16 bytes");
static_assert(sizeof(FrameEntry) == kFrameEntrySize, "frame entry is 12 bytes");
static_assert(sizeof(PointEntry) == kPointEntrySize, "point is 4 bytes");
static_assert(sizeof(RectEntry) == kRectEntrySize, "rectangle is 8 bytes");

}  // namespace AnimFile

// Stops the build if AnimInfo's constant and the hash of its name ever differ.
static_assert(HashString("CurrentSequence") == AnimInfo::kCurrentSequence, "current-sequence selector");

}  // namespace ka
