// What every fuzz target shares: the device it reads from, made once per
// process (a temporary root whose title folders are on the search paths, the
// manual clock, debug lines captured and not echoed, optionally a headless GL
// context), and the packing of two files into one input.
//
// Each target defines LLVMFuzzerTestOneInput, which libFuzzer drives under
// `make fuzz`, and FuzzSeeds, the inputs the fixture writers make; the replay
// driver runs both (and saved crash inputs) under `make test`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

typedef std::vector<std::uint8_t> Bytes;
typedef std::vector<Bytes> Seeds;

// Makes the device on the first call; every call clears the captured debug
// lines, so a long run holds no growing log.
void Prepare(bool withGL = false);
// The stand-in as Prepare first made it: queues, clock and captured lines emptied.
void ResetDevice();
// The title folder of the device (readers find their files below it).
std::string TitlePath();
// Writes bytes to the root-relative path, making its folders; the full path.
std::string Put(std::string const& relative, std::uint8_t const* data, std::size_t size);
std::string Put(std::string const& relative, Bytes const& bytes);

// Two files in one input: the first two bytes (little-endian) give the first
// file's length, cut to what follows; the rest is the second file.
struct Parts {
    Bytes first;
    Bytes second;
};
Parts Split(std::uint8_t const* data, std::size_t size);
// The input that Split takes apart into first and second.
Bytes Join(Bytes const& first, Bytes const& second);
// count files, each behind its 4-byte little-endian length (cut to what is
// left; a missing one is empty), then whatever follows them: count + 1 parts.
std::vector<Bytes> SplitCounted(std::uint8_t const* data, std::size_t size, std::size_t count);
// The input that SplitCounted takes apart into files and rest.
Bytes JoinCounted(std::vector<Bytes> const& files, Bytes const& rest = Bytes());
// rest behind one leading byte (a target's choice of mode).
Bytes Prefixed(std::uint8_t first, Bytes const& rest);
// One seed per text, its bytes as they stand.
Seeds TextSeeds(std::vector<std::string> const& texts);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);
fuzz::Seeds FuzzSeeds();
