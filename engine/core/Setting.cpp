/*
 * Stores one tunable as 16.16 values and changes it. Stepping sums the value and the step in 64
 * bits, clamps the result to the bounds and stores it through ChangeValue, which calls the
 * notifier only on a real change. PrintValue formats the value according to its type number.
 */
#include "engine/core/Setting.h"

#include <cstdio>

namespace ka {

Setting::Setting(char const* name, std::uint32_t type, Value value, Value minimum, Value maximum, Value step,
                 SettingChangedNotifier* notifier)
    : m_szName(name)
    , m_uType(type)
    , m_rValue(value)
    , m_rMinimum(minimum)
    , m_rMaximum(maximum)
    , m_rStep(step)
    , m_pNotifier(notifier)
{
}

Setting::~Setting() = default;

void Setting::ChangeValue(Value value)
{
    Value const previous = m_rValue;
    m_rValue = value;
    // The value is stored first. The callback is skipped when nothing changed, when there is no
    // notifier, object or callback, or while a call is already running.
    if (value == previous || m_pNotifier == nullptr || m_pNotifier->m_pObject == nullptr || m_pNotifier->m_bBusy
        || m_pNotifier->m_pCallback == nullptr) {
        return;
    }
    // Busy stays set for the whole callback, so a change made from inside it stores the value
    // without calling back again.
    m_pNotifier->m_bBusy = true;
    m_pNotifier->m_pCallback(m_pNotifier->m_pObject, m_szName);
    m_pNotifier->m_bBusy = false;
}

void Setting::StepUp()
{
    StepBy(m_rStep.GetRaw());
}

void Setting::StepDown()
{
    // Widening to 64 bits before negating keeps the negation from overflowing.
    StepBy(-static_cast<std::int64_t>(m_rStep.GetRaw()));
}

void Setting::StepBy(std::int64_t rawStep)
{
    // Summed wide so that a step past the end of the 32-bit range lands on the
    // nearer bound instead of wrapping to the other one.
    std::int64_t next = static_cast<std::int64_t>(m_rValue.GetRaw()) + rawStep;
    // For example, value 9, step 2 and maximum 10 give 11, which is stored as 10.
    if (next < m_rMinimum.GetRaw()) {
        next = m_rMinimum.GetRaw();
    } else if (next > m_rMaximum.GetRaw()) {
        next = m_rMaximum.GetRaw();
    }
    ChangeValue(Value::FromRaw(static_cast<Value::RawType>(next)));
}

void Setting::PrintValue(char* buffer, std::uint32_t size) const
{
    std::int32_t const raw = m_rValue.GetRaw();
    switch (m_uType) {
    case SettingType::Bool:
        // Only a positive raw value prints TRUE, so a negative value prints FALSE.
        std::snprintf(buffer, size, "%s", raw > 0 ? "TRUE" : "FALSE");
        break;
    case SettingType::Real:
        std::snprintf(buffer, size, "%f", static_cast<double>(m_rValue.ToFloat()));
        break;
    case SettingType::U32:
    case SettingType::S32:
    case SettingType::U16:
    case SettingType::S16:
        // The shift drops the fraction. For example, 5.0 is raw 0x50000 and prints 5.
        std::snprintf(buffer, size, "%d", static_cast<int>(raw >> 16));
        break;
    case SettingType::Char:
        std::snprintf(buffer, size, "%c", static_cast<char>((raw >> 16) & 0xff));
        break;
    default:
        break;
    }
}

}  // namespace ka
