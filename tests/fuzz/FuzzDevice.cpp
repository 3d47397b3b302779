/*
 * Gives every fuzz target in the process one temporary device root, points the platform layer at
 * it with a manual clock held at zero, and writes input files below it. Prepare sets the device
 * and path registry up on its first call only, adds the GL context on the first call that asks for
 * it, and keeps both until exit. The packing helpers come in pairs: Join and JoinCounted write the
 * 2-byte and 4-byte little-endian lengths that Split and SplitCounted read, so a seed built by one
 * comes apart exactly with the other.
 */
#include "tests/fuzz/FuzzDevice.h"

#include "engine/core/PathRegistry.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDeviceRoot.h"

#include <algorithm>
#include <memory>

namespace fuzz {

namespace {

// Lives until the process ends, when its folder is removed.
testsupport::TempDeviceRoot& Device()
{
    // A function-local static, made on the first call from any function here.
    static testsupport::TempDeviceRoot device;
    return device;
}

}  // namespace

void ResetDevice()
{
    PlatformControl::Reset();
    PlatformControl::SetDeviceRoot(Device().Root());
    PlatformControl::UseManualClock(true);
    PlatformControl::SetClock(0);
    PlatformControl::EchoDebugToStderr(false);
}

void Prepare(bool withGL)
{
    // These statics survive across inputs, so the reset and the registry happen once per process
    // however many inputs run.
    static bool s_ready = false;
    static std::unique_ptr<testsupport::GLTestContext> s_gl;
    if (!s_ready) {
        s_ready = true;
        ResetDevice();
        ka::PathRegistry::Create();
    }
    // A run that starts without GL can still get the context later; once made, it is never
    // replaced.
    if (withGL && !s_gl) {
        s_gl.reset(new testsupport::GLTestContext(320, 240));
    }
    // This runs on every call, so debug lines from one input never carry over to the next.
    PlatformControl::ClearDebugLines();
}

std::string TitlePath()
{
    return Device().TitlePath();
}

std::string Put(std::string const& relative, std::uint8_t const* data, std::size_t size)
{
    std::string const path = Device().MakePath(relative);
    testsupport::WriteFile(path, Bytes(data, data + size));
    return path;
}

std::string Put(std::string const& relative, Bytes const& bytes)
{
    return Put(relative, bytes.data(), bytes.size());
}

Parts Split(std::uint8_t const* data, std::size_t size)
{
    Parts parts;
    // With fewer than 2 bytes there is no length, so both parts are empty.
    if (size < 2) {
        return parts;
    }
    // The length is cut to what follows: the bytes 05 00 followed by 3 more give a first part of 3
    // bytes and an empty second part, and 10 01 asks for 272 bytes.
    std::size_t const first = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    parts.first.assign(data + 2, data + 2 + first);
    parts.second.assign(data + 2 + first, data + size);
    return parts;
}

Bytes Join(Bytes const& first, Bytes const& second)
{
    // Only the low 16 bits of the size are kept, low byte first, which matches the two bytes Split
    // reads.
    Bytes joined = {static_cast<std::uint8_t>(first.size()), static_cast<std::uint8_t>(first.size() >> 8)};
    joined.insert(joined.end(), first.begin(), first.end());
    joined.insert(joined.end(), second.begin(), second.end());
    return joined;
}

std::vector<Bytes> SplitCounted(std::uint8_t const* data, std::size_t size, std::size_t count)
{
    std::vector<Bytes> parts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t length = 0;
        // at never passes size, so the subtraction cannot wrap; with under 4 bytes left, at jumps
        // to the end, and this file, every later one and the rest are all empty.
        if (size - at >= 4) {
            // The fourth byte is widened before the 24-bit shift so a value above 127 does not
            // overflow int.
            length = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (std::size_t(data[at + 3]) << 24);
            at += 4;
        } else {
            at = size;
        }
        length = std::min(length, size - at);
        parts.emplace_back(data + at, data + at + length);
        at += length;
    }
    // The rest is whatever follows the counted files, so the result always holds count + 1 parts.
    parts.emplace_back(data + at, data + size);
    return parts;
}

Bytes JoinCounted(std::vector<Bytes> const& files, Bytes const& rest)
{
    Bytes joined;
    for (Bytes const& file : files) {
        // Four bytes per length, low first, as SplitCounted reads them.
        for (int shift = 0; shift < 32; shift += 8) {
            joined.push_back(static_cast<std::uint8_t>(file.size() >> shift));
        }
        joined.insert(joined.end(), file.begin(), file.end());
    }
    joined.insert(joined.end(), rest.begin(), rest.end());
    return joined;
}

Bytes Prefixed(std::uint8_t first, Bytes const& rest)
{
    Bytes prefixed(rest.size() + 1);
    prefixed[0] = first;
    std::copy(rest.begin(), rest.end(), prefixed.begin() + 1);
    return prefixed;
}

Seeds TextSeeds(std::vector<std::string> const& texts)
{
    Seeds seeds;
    for (std::string const& text : texts) {
        // The bytes are copied as they stand, including any embedded NUL.
        seeds.emplace_back(text.begin(), text.end());
    }
    return seeds;
}

}  // namespace fuzz
