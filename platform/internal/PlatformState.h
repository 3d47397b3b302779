// Internal to the stand-in: the simulated device's state that the services
// and PlatformControl share. Guarded by one mutex; platform threads
// (accelerometer, audio events) touch it as well as the caller's thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace PlatformState {

struct Device {
    std::string root;
    std::uint32_t player = 0;
    std::string gamePackageId = "GAME-0001";
    std::string locale = "en-us";
    std::vector<std::string> downloads;
    std::uint16_t screenWidth = 320;
    std::uint16_t screenHeight = 240;
    std::uint32_t capabilities = 0;  // bit n = capability n
    bool cheats = false;
    bool profileSet = true;                     // CLogFile::IsProfileSet
    bool manualClock = false;
    std::uint32_t manualMsecs = 0;
    std::uint32_t realMsecsAhead = 0;           // added to the real clock (AdvanceRealClock)
    bool echoDebug = true;
    std::vector<std::string> debugLines;
    std::vector<std::pair<std::uint16_t, std::uint32_t>> debugSources;  // module and level per line
    std::uint32_t buttons = 0;                  // raw mask of the buttons down now
    std::uint32_t accelerometerRate = 20;       // readings per second
    std::uint32_t accelerometerMode = 0;
    std::int32_t accelerometerOrientation = 0;  // 0 .. 3
    std::int64_t freeBytes = -1;                // bulk free bytes; negative = measure the root
    std::int32_t powerState = 1;                // kPowerNormal
    bool failNextRegistration = false;          // the next listener registration fails once
    std::uint32_t allocOverideCalls = 0;        // calls of AllocOverideEnable
    std::string titleFolder;                    // the title path in place of <root>/Title; empty = none
};

// The one device; lock Mutex() around every access.
Device& Get();
std::mutex& Mutex();

// Milliseconds on the platform clock (real or manual).
std::uint32_t NowMsecs();

}  // namespace PlatformState
