// Test helper: a screen 0 for the core's input classes, without the 2D
// graphics layer. Linked as screen 0 for its lifetime; it records every touch
// sample it is given, and its orientation may be set from any thread.
#pragma once

#include "engine/core/InputScreen.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace testsupport {

class FakeInputScreen : public ka::InputScreen {
public:
    explicit FakeInputScreen(std::uint16_t width = 320, std::uint16_t height = 240)
        : m_uWidth(width), m_uHeight(height), m_uOrientation(0)
    {
        ka::InputScreen::SetScreen0(this);
    }
    ~FakeInputScreen() { ka::InputScreen::SetScreen0(nullptr); }
    FakeInputScreen(FakeInputScreen const&) = delete;
    FakeInputScreen& operator=(FakeInputScreen const&) = delete;

    std::uint32_t GetOrientation() const override { return m_uOrientation.load(); }
    std::uint16_t GetDeviceWidth() const override { return m_uWidth; }
    std::uint16_t GetDeviceHeight() const override { return m_uHeight; }
    void UpdateTouchState(ka::TouchStateData const& sample) override { m_Samples.push_back(sample); }

    void SetOrientation(std::uint32_t orientation) { m_uOrientation.store(orientation); }
    // The samples handed over since the last call, oldest first.
    std::vector<ka::TouchStateData> TakeSamples()
    {
        std::vector<ka::TouchStateData> taken;
        taken.swap(m_Samples);
        return taken;
    }

private:
    std::uint16_t m_uWidth;
    std::uint16_t m_uHeight;
    std::atomic<std::uint32_t> m_uOrientation;
    std::vector<ka::TouchStateData> m_Samples;
};

}  // namespace testsupport
