// The application shell of a title: creates and destroys the engine's
// singleton services and runs one frame in four calls the application object
// makes once per platform update: HandleInput, Update, Draw, Throttle. It has
// no loop and no thread. A title derives from it, creates its sound manager
// and then its scene manager after the base Enter, destroys the scene manager
// before the base Leave (which destroys the sound manager), and calls the base
// operations from its overrides. With cheats on, two gestures open the debug
// settings scene and the frame rate can be printed on the debug overlay.
// Main thread only.
#pragma once

#include "engine/graphics2d/Profiler.h"

#include <cstdint>
#include <string>

namespace kafw {

class Title {
public:
    // Creates nothing.
    Title();
    // Destroys no service: that is Leave's work.
    virtual ~Title();
    Title(Title const&) = delete;
    Title& operator=(Title const&) = delete;

    // Creates the services, opens the screen transition as an overlay, points
    // the sound player at the audio folder, registers the settings (through the
    // virtual slot) and takes one fresh input state.
    virtual void Enter();
    // Frame statistics, the frame clock, input, then, unless the screen
    // transition is busy, window input and (with cheats) the settings gestures.
    virtual void HandleInput();
    // Updates the frame's services with the frame delta in milliseconds (a
    // delta above 1000 ms becomes frame step x 1000 / 60) and returns it.
    virtual std::uint32_t Update();
    // Draws all windows (with cheats, the statistics and the debug overlay
    // over them) and presents the frame.
    virtual void Draw();
    // With "Throttle Framerate" on, sleeps out the rest of 1000 / target
    // rate ms since the previous frame ended; the first call only records.
    virtual void Throttle();
    // Shuts the sound player down and destroys the services; the path
    // registry goes last.
    virtual void Leave();
    // Ends the current scene towards the debug settings scene (id 3), unless
    // it is the current one; the following scene is the one left.
    virtual void ShowSettingsScene();
    // With "Print FPS" on, the shown frame rate on the debug overlay: green
    // from 30, yellow from 20, white below.
    virtual void PrintStatistics();
    // The title's global and debug settings.
    virtual void RegisterSettings();

    std::uint32_t GetLastFrameMs() const { return m_lastFrameMs; }
    std::string const& GetAudioPath() const { return m_audioPath; }
    ka::Profiler const& GetProfiler() const { return m_profiler; }
    std::uint32_t GetShownFrameRate() const { return m_fps; }

    // Frames a frame-rate figure is computed over.
    static const std::uint32_t kStatisticsFrames = 20;
    // Frame deltas above this are replaced before they are handed on.
    static const std::uint32_t kLongFrameMs = 1000;
    // A press held longer than this, released in the last kCornerPixels of
    // the bottom-right corner, opens the settings scene.
    static const std::uint32_t kSettingsPressMs = 3000;
    static const std::int32_t kCornerPixels = 15;

protected:
    std::uint32_t m_lastFrameMs;  // frame clock ms at which the previous frame ended; 0: no frame yet
    std::string m_audioPath;      // "Audio/", handed to the sound player at Enter
    ka::Profiler m_profiler;      // "Title": frame timing, updated at the start of HandleInput
    std::uint32_t m_fps;          // frames per second last computed

private:
    // The frame statistics step of HandleInput; now is the frame clock's ms.
    void SampleFrameTime(std::uint32_t now);
    // The two settings gestures; now is the frame clock's ms at the frame's start.
    void CheckSettingsGestures(std::uint32_t now);
};

}  // namespace kafw
