// A setting of the registry, found by name once and kept: it is looked up
// again only after the registry changed (created, destroyed, or given a
// setting), so code that reads a setting every frame pays no search and still
// reads the value as it stands now (a change made in the debug settings
// scene takes effect at once). Main thread only.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

class Setting;

class SettingRef {
public:
    // name: not copied; a literal that outlives the reference.
    constexpr explicit SettingRef(char const* name) : m_szName(name), m_pSetting(nullptr), m_uGeneration(0) {}

    // The setting Settings::Find gives for the name now; null without a
    // registry or a setting of that name.
    Setting const* Get();

    // As the registry's getters of the same names.
    bool GetBoolValue();
    FixedPoint<long, 16u> GetRealValue();
    std::uint32_t GetU32Value();

private:
    char const* m_szName;
    Setting const* m_pSetting;   // as found at m_uGeneration
    std::uint32_t m_uGeneration;  // 0: not looked up yet
};

}  // namespace ka
