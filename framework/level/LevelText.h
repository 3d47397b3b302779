// Readers of the numbers of a level file's text, each checked: a number that
// is missing, not a number or beyond 32 bits fails the stream, so that a cut or
// corrupted chunk stops the loading instead of being read as zeros.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <istream>

namespace kafw {
namespace LevelText {

typedef ka::FixedPoint<long, 16u> Fixed;

// An unsigned 32-bit decimal; a minus sign wraps, as the device reads it
// ("-1" is 0xFFFFFFFF).
bool ReadUnsigned(std::istream& in, std::uint32_t& value);
// A signed 32-bit decimal. Hashes above 0x7FFFFFFF are written as negatives.
bool ReadSigned(std::istream& in, std::int32_t& value);
// A signed number of whole pixels, shifted into 16.16.
bool ReadWhole(std::istream& in, Fixed& value);
// A name token, read and discarded.
bool SkipName(std::istream& in);
// Whether count records of tokensEach numbers could still follow: every
// token takes at least one character and one separator. Counts read from a
// file pass through here before anything is made from them.
bool CountFits(std::istream& in, std::uint64_t count, std::uint64_t tokensEach);
// Sets the stream's fail bit: the chunk was refused and nothing after it is
// read.
void Refuse(std::istream& in);

}  // namespace LevelText
}  // namespace kafw
