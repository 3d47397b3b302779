/*
 * Keeps the settings singleton: named groups of owned Setting objects in a map. The typed Register
 * functions turn their arguments into 16.16, sort the bounds and pick a step, then hand the
 * setting to AddSetting. Getters and setters find a setting by a linear name search and convert
 * its value. A generation counter moves on every create, destroy and addition, so SettingRef
 * caches stay valid between these.
 */
#include "engine/core/Settings.h"

#include "engine/core/Assert.h"

#include <cstring>
#include <utility>

namespace ka {

namespace {

typedef FixedPoint<long, 16u> Value;

// Names are compared up to this many characters, so two names that differ only after it count as
// the same.
const std::size_t kNameCompareLength = 256;

// |raw| in 32 bits: the most negative value stays itself, as on the device.
Value AbsoluteValue(Value value)
{
    std::uint32_t const raw = static_cast<std::uint32_t>(value.GetRaw());
    // The negation is done in unsigned arithmetic, which avoids signed overflow on the most
    // negative value.
    return Value::FromRaw(static_cast<Value::RawType>(value.GetRaw() < 0 ? 0u - raw : raw));
}

Value TenthOfRange(Value minimum, Value maximum)
{
    // For example, bounds 2 and 7 give 0.5.
    return AbsoluteValue(maximum - minimum) / Value(10);
}

// The integer types' step: the given one's size, else a tenth of the range, at least 1.0.
Value IntegerStep(Value givenStep, Value minimum, Value maximum)
{
    Value const step = givenStep != 0 ? AbsoluteValue(givenStep) : TenthOfRange(minimum, maximum);
    // For example, range 0 to 5 with step 0 gives 0.5, which is raised to 1.0. A step of -3
    // becomes 3.
    return step < Value(1) ? Value(1) : step;
}

// Characters are unsigned bytes on the device.
Value FromChar(char c)
{
    // For example, a char holding byte 0xE9 becomes 233, not a negative number.
    return Value(static_cast<unsigned char>(c));
}

}  // namespace

Settings* Settings::s_pSettings = nullptr;
// This starts at 1 so that it never equals the 0 a new SettingRef holds.
std::uint32_t Settings::s_uGeneration = 1;

void Settings::Create()
{
    // A second Create keeps the existing registry and leaves the generation alone.
    if (s_pSettings == nullptr) {
        s_pSettings = new Settings();
        ++s_uGeneration;
    }
}

void Settings::Destroy()
{
    // This also runs with no registry. The generation still moves, so cached refs look up again
    // and get null.
    delete s_pSettings;
    s_pSettings = nullptr;
    ++s_uGeneration;
}

Settings::Settings() = default;

Settings::~Settings() = default;

void Settings::RegisterBool(char const* name, bool value, std::string group, SettingChangedNotifier* notifier)
{
    // Bool skips Register: its range is fixed at 0 to 1 with step 1.
    AddSetting(new Setting(name, SettingType::Bool, Value(value ? 1 : 0), Value(0), Value(1), Value(1), notifier),
               std::move(group));
}

void Settings::RegisterReal(char const* name, Value value, Value minimum, Value maximum, Value step,
                            std::string group, SettingChangedNotifier* notifier)
{
    Register(name, SettingType::Real, value, minimum, maximum, step, std::move(group), notifier);
}

void Settings::RegisterU32(char const* name, std::uint32_t value, std::uint32_t minimum, std::uint32_t maximum,
                           std::uint32_t step, std::string group, SettingChangedNotifier* notifier)
{
    Register(name, SettingType::U32, Value(value), Value(minimum), Value(maximum), Value(step), std::move(group),
             notifier);
}

void Settings::RegisterS32(char const* name, std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                           std::int32_t step, std::string group, SettingChangedNotifier* notifier)
{
    Register(name, SettingType::S32, Value(value), Value(minimum), Value(maximum), Value(step), std::move(group),
             notifier);
}

void Settings::RegisterU16(char const* name, std::uint16_t value, std::uint16_t minimum, std::uint16_t maximum,
                           std::uint16_t step, std::string group, SettingChangedNotifier* notifier)
{
    Register(name, SettingType::U16, Value(value), Value(minimum), Value(maximum), Value(step), std::move(group),
             notifier);
}

void Settings::RegisterS16(char const* name, std::int16_t value, std::int16_t minimum, std::int16_t maximum,
                           std::int16_t step, std::string group, SettingChangedNotifier* notifier)
{
    Register(name, SettingType::S16, Value(value), Value(minimum), Value(maximum), Value(step), std::move(group),
             notifier);
}

void Settings::RegisterChar(char const* name, char value, char minimum, char maximum, std::int16_t step,
                            std::string group, SettingChangedNotifier* notifier)
{
    // The step passed in is still converted here but Register replaces it with 1.0.
    Register(name, SettingType::Char, FromChar(value), FromChar(minimum), FromChar(maximum), Value(step),
             std::move(group), notifier);
}

void Settings::Register(char const* name, SettingType::eSettingType type, Value value, Value minimum,
                        Value maximum, Value step, std::string group, SettingChangedNotifier* notifier)
{
    // Only the bounds are sorted. The initial value is stored as given, even outside them.
    if (maximum < minimum) {
        std::swap(minimum, maximum);
    }
    Value chosenStep;
    switch (type) {
    case SettingType::Real:
        // A Real has no lower limit on its step, so a zero step over an empty range stays 0.
        chosenStep = step != 0 ? step : TenthOfRange(minimum, maximum);
        break;
    case SettingType::Char:
        chosenStep = Value(1);
        break;
    default:
        chosenStep = IntegerStep(step, minimum, maximum);
        break;
    }
    AddSetting(new Setting(name, type, value, minimum, maximum, chosenStep, notifier), std::move(group));
}

void Settings::AddSetting(Setting* setting, std::string group)
{
    KA_ASSERT(setting != nullptr);
    if (setting != nullptr) {
        // operator[] creates a missing group, and the vector's unique_ptr takes ownership.
        m_Groups[std::move(group)].emplace_back(setting);
        // A new setting can shadow one of the same name in a later group, so cached lookups have
        // to be redone.
        ++s_uGeneration;
    }
}

Setting* Settings::Find(char const* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    // Groups are searched in name order and each in registration order, which decides which
    // duplicate wins.
    for (GroupMap::value_type const& group : m_Groups) {
        for (std::unique_ptr<Setting> const& setting : group.second) {
            // Settings with a null name are never matched.
            if (setting->m_szName != nullptr && std::strncmp(setting->m_szName, name, kNameCompareLength) == 0) {
                return setting.get();
            }
        }
    }
    return nullptr;
}

bool Settings::BoolValueOf(Setting const* setting)
{
    // Any nonzero raw value counts as true, so 0.5 reads as true.
    return setting != nullptr && setting->m_rValue != 0;
}

Settings::Value Settings::RealValueOf(Setting const* setting)
{
    return setting != nullptr ? setting->m_rValue : Value();
}

std::uint32_t Settings::U32ValueOf(Setting const* setting)
{
    return static_cast<std::uint32_t>(RealValueOf(setting).ToInt());
}

bool Settings::GetBoolValue(char const* name) const
{
    return BoolValueOf(Find(name));
}

Settings::Value Settings::GetRealValue(char const* name) const
{
    return RealValueOf(Find(name));
}

std::uint32_t Settings::GetU32Value(char const* name) const
{
    return U32ValueOf(Find(name));
}

std::int32_t Settings::GetS32Value(char const* name) const
{
    return GetRealValue(name).ToInt();
}

std::uint16_t Settings::GetU16Value(char const* name) const
{
    // Taking the raw value as unsigned keeps the integer part's low 16 bits. For example, -1.0 is
    // raw 0xFFFF0000 and reads as 65535.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(GetRealValue(name).GetRaw()) >> 16);
}

std::int16_t Settings::GetS16Value(char const* name) const
{
    // The same 16 bits read as signed, so 65535 becomes -1.
    return static_cast<std::int16_t>(GetU16Value(name));
}

char Settings::GetCharValue(char const* name) const
{
    // This keeps the low byte of the integer part.
    return static_cast<char>(GetU16Value(name) & 0xffu);
}

void Settings::SetBoolValue(char const* name, bool value)
{
    SetValue(name, Value(value ? 1 : 0));
}

void Settings::SetRealValue(char const* name, Value value)
{
    SetValue(name, value);
}

void Settings::SetU32Value(char const* name, std::uint32_t value)
{
    SetValue(name, Value(value));
}

void Settings::SetS32Value(char const* name, std::int32_t value)
{
    SetValue(name, Value(value));
}

void Settings::SetU16Value(char const* name, std::uint16_t value)
{
    SetValue(name, Value(value));
}

void Settings::SetS16Value(char const* name, std::int16_t value)
{
    SetValue(name, Value(value));
}

void Settings::SetCharValue(char const* name, char value)
{
    SetValue(name, FromChar(value));
}

void Settings::SetValue(char const* name, Value value)
{
    Setting* setting = Find(name);
    // An unknown name is ignored. A found one goes through ChangeValue, so its notifier may run.
    if (setting != nullptr) {
        setting->ChangeValue(value);
    }
}

Setting* Settings::GetSetting(std::string const& group, std::uint32_t index) const
{
    GroupMap::const_iterator const found = m_Groups.find(group);
    // Both checks come before indexing, so a bad group or index never touches the vector.
    bool const valid = found != m_Groups.end() && index < found->second.size();
    KA_ASSERT(valid);
    return valid ? found->second[index].get() : nullptr;
}

}  // namespace ka
