/*
 * Tests audio capture through CCameraMPI and USB change events through CUSBDeviceMPI, both driven
 * by PlatformControl. Capture time advances only through AdvanceClock, and time spent paused adds
 * no data. The WAV file written at stop is read back byte by byte and checked field by field. The
 * log returned by GetAudioCaptures must agree with that file. Other tests cover refused paths, an
 * absent camera, a write cut short by a file-size limit, and USB listeners that receive changes on
 * another thread.
 */
#include "platform/CameraMPI.h"
#include "platform/USBDeviceMPI.h"
#include "platform/USBDeviceMessage.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace Zendrak::Ostral;
using CameraMPI = testsupport::DeviceTest;

// Returns the file's bytes, or an empty vector when the file cannot be opened.
std::vector<std::uint8_t> ReadAll(std::string const& path)
{
    std::vector<std::uint8_t> bytes;
    if (std::FILE* const file = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        std::fclose(file);
    }
    return bytes;
}

std::uint32_t Word(std::vector<std::uint8_t> const& b, std::size_t at)
{
    // Reads a little-endian 32-bit word. The top byte is widened to uint32 first so the shift by
    // 24 stays unsigned.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST_F(CameraMPI, ACaptureWritesAToneAsLongAsItRanWithoutItsPauses)
{
    CCameraMPI camera;
    EXPECT_TRUE(camera.IsCameraPresent());
    std::string const path = m_device.MakePath("LocalData/Shared/Music/audio.tmp");
    ASSERT_EQ(kNoErr, camera.SetCameraAudioPath(m_device.Root() + "/LocalData/Shared/Music/"));

    tAudCapHndl const handle = camera.StartAudioCapture(path, nullptr, 0, 0);
    ASSERT_NE(kInvalidAudCapHndl, handle);
    // A second start while one capture is running is refused.
    EXPECT_EQ(kInvalidAudCapHndl, camera.StartAudioCapture(path, nullptr, 0, 0));  // one at a time
    PlatformControl::AdvanceClock(400);
    // Resume fails on a capture that is not paused, and a second pause fails too.
    EXPECT_FALSE(camera.ResumeAudioCapture(handle));
    EXPECT_TRUE(camera.PauseAudioCapture(handle));
    EXPECT_FALSE(camera.PauseAudioCapture(handle));
    PlatformControl::AdvanceClock(5000);
    EXPECT_EQ(PlatformControl::AudioCaptureState::Paused, PlatformControl::GetAudioCaptures().at(0).state);
    EXPECT_TRUE(camera.ResumeAudioCapture(handle));
    PlatformControl::AdvanceClock(600);
    EXPECT_TRUE(camera.StopAudioCapture(handle));
    EXPECT_FALSE(camera.StopAudioCapture(handle));

    std::vector<std::uint8_t> const wave = ReadAll(path);
    // Only the 400 ms before the pause and the 600 ms after it count, 1000 ms in all. At 16000
    // samples a second and 2 bytes per sample, that gives 32000 data bytes after the 44-byte
    // header.
    ASSERT_EQ(44u + 32000u, wave.size());
    // The words at offsets 0 and 8 are fixed header constants.
    EXPECT_EQ(0x46464952u, Word(wave, 0));
    // The word at offset 4 counts the bytes after it: 36 header bytes plus the data.
    EXPECT_EQ(36u + 32000u, Word(wave, 4));
    EXPECT_EQ(0x45564157u, Word(wave, 8));
    EXPECT_EQ(0x00010001u, Word(wave, 20));  // PCM, one channel
    EXPECT_EQ(16000u, Word(wave, 24));
    EXPECT_EQ(0x00100002u, Word(wave, 32));  // block 2, 16 bits
    EXPECT_EQ(32000u, Word(wave, 40));
    bool sound = false;
    for (std::size_t i = 44; i < wave.size(); ++i) {
        // At least one nonzero data byte shows the capture is not silence.
        sound = sound || wave[i] != 0;
    }
    EXPECT_TRUE(sound);

    std::vector<PlatformControl::AudioCaptureRecord> const log = PlatformControl::GetAudioCaptures();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(PlatformControl::AudioCaptureState::Stopped, log[0].state);
    // The log agrees with the file: 1000 ms captured and 32000 data bytes.
    EXPECT_EQ(1000u, log[0].capturedMsecs);
    EXPECT_EQ(32000u, log[0].dataBytes);
}

// The capture file is replaced as a whole: a write that fails part-way (the
// file-size limit here) leaves the previous file as it was and nothing beside it.
TEST_F(CameraMPI, ACaptureFileCutShortLeavesThePreviousOneWhole)
{
    CCameraMPI camera;
    std::string const folder = m_device.Root() + "/LocalData/Shared/Music/";
    std::string const path = m_device.MakePath("LocalData/Shared/Music/audio.tmp");
    std::vector<std::uint8_t> const previous(1000, 0x5A);
    ASSERT_TRUE(testsupport::WriteFile(path, previous));

    tAudCapHndl const handle = camera.StartAudioCapture(path, nullptr, 0, 0);
    ASSERT_NE(kInvalidAudCapHndl, handle);
    // The data alone is 32000 bytes, well over the 8192-byte limit, so the write must fail
    // part-way.
    PlatformControl::AdvanceClock(1000);  // 32 044 bytes to write
    bool stopped;
    {
        testsupport::FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.IsSet());
        // The limit exists only inside this block, so reading and listing the folder afterwards
        // are not affected by it.
        stopped = camera.StopAudioCapture(handle);
    }
    EXPECT_FALSE(stopped);
    EXPECT_EQ(previous, ReadAll(path));
    std::vector<std::string> names;
    for (std::filesystem::directory_entry const& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Only the original file remains, so no partly written file is left beside it.
    EXPECT_EQ(std::vector<std::string>{"audio.tmp"}, names);
    // A failed stop logs zero data bytes.
    EXPECT_EQ(0u, PlatformControl::GetAudioCaptures().at(0).dataBytes);
}

TEST_F(CameraMPI, CapturesStayInsideTheDeviceRootAndNeedTheCamera)
{
    CCameraMPI camera;
    std::string const inside = m_device.Root() + "/LocalData/a.tmp";
    struct Case {
        char const* name;
        std::string path;
    };
    // Each refused path is outside the root, climbs out with "..", contains a "." part, is the
    // root itself, or is relative with no folder.
    Case const refused[] = {
        {"outside", "/tmp/vr1-capture.tmp"},
        {"climbing", m_device.Root() + "/LocalData/../../escape.tmp"},
        {"dot part", m_device.Root() + "/./a.tmp"},
        {"the root itself", m_device.Root()},
        {"relative without folder", "a.tmp"},
    };
    for (Case const& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kInvalidAudCapHndl, camera.StartAudioCapture(c.path, nullptr, 0, 0));
    }
    // The audio folder must also lie inside the device root.
    EXPECT_EQ(kErr, camera.SetCameraAudioPath("/tmp"));

    PlatformControl::SetCameraPresent(false);
    EXPECT_FALSE(camera.IsCameraPresent());
    // With the camera reported absent, even a path inside the root is refused.
    EXPECT_EQ(kInvalidAudCapHndl, camera.StartAudioCapture(inside, nullptr, 0, 0));
    PlatformControl::Reset();
    EXPECT_TRUE(camera.IsCameraPresent());
    // Reset makes the camera present again. The log is empty, so no refused start left a record.
    EXPECT_TRUE(PlatformControl::GetAudioCaptures().empty());
}

// Listens for the single USB event kind. The mutex guards what Notify stores, because Notify runs
// on the event thread, not on the test's own.
class UsbListener : public IEventListener {
public:
    UsbListener() : IEventListener(&kAllUSBDeviceEvents, 1) {}
    tEventStatus Notify(IEventMessage const& message) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The reference form of dynamic_cast throws std::bad_cast if the message is any other
        // type.
        auto const& usb = dynamic_cast<CUSBDeviceMessage const&>(message);
        received.push_back(usb.GetUSBDeviceState());
        thread = std::this_thread::get_id();
        return kEventStatusOK;
    }
    std::mutex mutex;
    std::vector<tUSBDeviceData> received;
    std::thread::id thread;
};

TEST_F(CameraMPI, DeviceChangesReachUsbListenersOnTheEventThread)
{
    CUSBDeviceMPI usb;
    UsbListener listener;
    // This change comes before any listener is registered, so it is never delivered later.
    PlatformControl::NotifyUSBDeviceChange(1, 2, 3);  // nobody listens yet
    ASSERT_EQ(kNoErr, usb.RegisterEventListener(&listener));
    // Registering a null listener fails.
    EXPECT_EQ(kErr, usb.RegisterEventListener(nullptr));
    PlatformControl::NotifyUSBDeviceChange(4, 5, 6);
    ASSERT_EQ(1u, listener.received.size());
    EXPECT_EQ(4u, listener.received[0].USBDeviceState);
    EXPECT_EQ(5u, listener.received[0].USBDeviceDriver);
    EXPECT_EQ(6u, listener.received[0].USBDeviceSupports);
    EXPECT_NE(std::this_thread::get_id(), listener.thread);
    ASSERT_EQ(kNoErr, usb.UnregisterEventListener(&listener));
    PlatformControl::NotifyUSBDeviceChange(7, 8, 9);
    // After unregistering, the 7, 8, 9 change leaves the single record untouched.
    EXPECT_EQ(1u, listener.received.size());
}

}  // namespace
