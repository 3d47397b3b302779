/*
 * Looks up a setting by name only when the registry generation has moved since the last lookup,
 * and otherwise returns the cached pointer. The value getters read through that pointer.
 */
#include "engine/core/SettingRef.h"

#include "engine/core/Settings.h"

namespace ka {

Setting const* SettingRef::Get()
{
    std::uint32_t const generation = Settings::GetGeneration();
    // The generation starts at 1 and only grows, so the 0 from construction forces the first
    // lookup.
    if (generation != m_uGeneration) {
        m_pSetting = Settings::s_pSettings != nullptr ? Settings::s_pSettings->Find(m_szName) : nullptr;
        m_uGeneration = generation;
    }
    return m_pSetting;
}

bool SettingRef::GetBoolValue()
{
    return Settings::BoolValueOf(Get());
}

FixedPoint<long, 16u> SettingRef::GetRealValue()
{
    return Settings::RealValueOf(Get());
}

std::uint32_t SettingRef::GetU32Value()
{
    return Settings::U32ValueOf(Get());
}

}  // namespace ka
