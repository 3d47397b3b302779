/*
 * Keeps one copy of the last presented frame in process-wide buffers guarded by s_mutex. Capture
 * reads the current GL surface and flips it to top row first, Store takes a frame composed in
 * software, and Get copies the frame out. s_uSerial rises with every kept frame and every Clear,
 * so a reader can tell a new frame from one it has already seen. s_bKeeping is atomic and is
 * checked before locking, so while capture is off, presenting takes no lock.
 */
#include "platform/internal/LastFrameStore.h"

#include <GLES/gl.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace Zendrak {
namespace Ostral {

namespace {

std::mutex s_mutex;
std::vector<std::uint8_t> s_readBack;  // as GL gives it: bottom row first
std::vector<std::uint8_t> s_frame;     // top row first
int s_iWidth = 0;
int s_iHeight = 0;
bool s_bValid = false;
std::uint64_t s_uSerial = 0;
std::atomic<bool> s_bKeeping{true};

}  // namespace

void LastFrameStore::Capture(int width, int height)
{
    if (width <= 0 || height <= 0 || !s_bKeeping.load()) {
        return;
    }
    // A 320 x 240 frame gives 1280-byte rows and 307200 bytes.
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 4u;
    std::size_t const bytes = rowBytes * static_cast<std::size_t>(height);
    std::lock_guard<std::mutex> lock(s_mutex);
    // The buffers keep their size from frame to frame, so presenting allocates
    // nothing once the first frame is in.
    s_readBack.resize(bytes);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // RGBA rows are always a multiple of 4 bytes, so alignment 4 yields rows without padding; the
    // caller's alignment is restored afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s_readBack.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);

    s_frame.resize(bytes);
    for (int row = 0; row < height; ++row) {
        // GL's row 0 is the bottom row, so with a height of 3, row 0 here is copied from read-back
        // row 2.
        std::memcpy(&s_frame[static_cast<std::size_t>(row) * rowBytes],
                    &s_readBack[static_cast<std::size_t>(height - 1 - row) * rowBytes], rowBytes);
    }
    s_iWidth = width;
    s_iHeight = height;
    s_bValid = true;
    ++s_uSerial;
}

std::uint64_t LastFrameStore::Store(std::vector<std::uint8_t> const& rgba, int width, int height)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // A 2 x 2 frame must be exactly 16 bytes; any other size keeps the old frame and returns the
    // unchanged serial.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4u) {
        return s_uSerial;
    }
    s_frame = rgba;
    s_iWidth = width;
    s_iHeight = height;
    s_bValid = true;
    return ++s_uSerial;
}

bool LastFrameStore::Get(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_bValid) {
        return false;
    }
    rgba = s_frame;
    width = s_iWidth;
    height = s_iHeight;
    return true;
}

void LastFrameStore::Clear()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // The buffers keep their memory; only the frame's validity is dropped.
    s_bValid = false;
    s_iWidth = 0;
    s_iHeight = 0;
    ++s_uSerial;
}

void LastFrameStore::SetKeeping(bool keep)
{
    s_bKeeping.store(keep);
}

bool LastFrameStore::IsKeeping()
{
    return s_bKeeping.load();
}

std::uint64_t LastFrameStore::Serial()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_uSerial;
}

}  // namespace Ostral
}  // namespace Zendrak
