// The in-memory registry of the game's named tunables, registered once at
// start-up in named groups and read by name afterwards. Nothing is saved.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Setting.h"
#include "engine/core/SettingChangedNotifier.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ka {

// Singleton. Lookups are linear over all settings (the registry holds a few
// dozen): callers that need a value in a tight loop read it once per frame.
// A name that is not registered is no error: getters give 0, false or 0.0 and
// setters do nothing. A repeated name keeps both settings, but lookups reach
// only the first (earlier group in name order, then earlier registration).
// Integer settings keep only the low 16 bits of their integers. Main thread only.
class Settings {
public:
    typedef FixedPoint<long, 16u> Value;
    // Groups in byte-wise name order, each list in registration order.
    typedef std::map<std::string, std::vector<std::unique_ptr<Setting>>> GroupMap;

    static Settings* s_pSettings;  // null before Create and after Destroy

    // Creates the registry unless one exists.
    static void Create();
    // Deletes the registry and every setting, if any.
    static void Destroy();

    virtual ~Settings();
    Settings(Settings const&) = delete;
    Settings& operator=(Settings const&) = delete;

    // Registration: the bounds are sorted, the step follows the type's rule (Bool
    // and Char 1.0; a zero step becomes a tenth of the range, at least 1.0 for
    // integers), and the setting is appended to its group, which is created when
    // new. The notifier may be null and is not owned.
    void RegisterBool(char const* name, bool value, std::string group, SettingChangedNotifier* notifier = nullptr);
    void RegisterReal(char const* name, Value value, Value minimum, Value maximum, Value step, std::string group,
                      SettingChangedNotifier* notifier = nullptr);
    void RegisterU32(char const* name, std::uint32_t value, std::uint32_t minimum, std::uint32_t maximum,
                     std::uint32_t step, std::string group, SettingChangedNotifier* notifier = nullptr);
    void RegisterS32(char const* name, std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                     std::int32_t step, std::string group, SettingChangedNotifier* notifier = nullptr);
    void RegisterU16(char const* name, std::uint16_t value, std::uint16_t minimum, std::uint16_t maximum,
                     std::uint16_t step, std::string group, SettingChangedNotifier* notifier = nullptr);
    void RegisterS16(char const* name, std::int16_t value, std::int16_t minimum, std::int16_t maximum,
                     std::int16_t step, std::string group, SettingChangedNotifier* notifier = nullptr);
    // Characters are taken as unsigned bytes, as the device's char is; step is ignored.
    void RegisterChar(char const* name, char value, char minimum, char maximum, std::int16_t step,
                      std::string group, SettingChangedNotifier* notifier = nullptr);
    // Appends a built setting to group and takes ownership of it.
    void AddSetting(Setting* setting, std::string group);

    // The first setting whose name matches in at most 256 characters, or null.
    Setting* Find(char const* name) const;
    // Moves on whenever a registry is created or destroyed or gains a setting;
    // between two moves, Find gives the same setting for a name.
    static std::uint32_t GetGeneration() { return s_uGeneration; }

    // The getters' reading of a setting already found; null reads as a missing name.
    static bool BoolValueOf(Setting const* setting);
    static Value RealValueOf(Setting const* setting);
    static std::uint32_t U32ValueOf(Setting const* setting);

    bool GetBoolValue(char const* name) const;
    Value GetRealValue(char const* name) const;
    std::uint32_t GetU32Value(char const* name) const;  // sign-extended from 16 bits
    std::int32_t GetS32Value(char const* name) const;
    std::uint16_t GetU16Value(char const* name) const;
    std::int16_t GetS16Value(char const* name) const;
    char GetCharValue(char const* name) const;

    // Setters store without checking the bounds and tell the notifier of a change.
    void SetBoolValue(char const* name, bool value);
    void SetRealValue(char const* name, Value value);
    void SetU32Value(char const* name, std::uint32_t value);
    void SetS32Value(char const* name, std::int32_t value);
    void SetU16Value(char const* name, std::uint16_t value);
    void SetS16Value(char const* name, std::int16_t value);
    void SetCharValue(char const* name, char value);

    // The index-th setting of group in registration order; null (and an
    // assertion) for a group that does not exist or an index past its end.
    Setting* GetSetting(std::string const& group, std::uint32_t index) const;
    GroupMap const& GetGroups() const { return m_Groups; }
    std::uint32_t GetGroupCount() const { return static_cast<std::uint32_t>(m_Groups.size()); }

private:
    Settings();

    void Register(char const* name, SettingType::eSettingType type, Value value, Value minimum, Value maximum,
                  Value step, std::string group, SettingChangedNotifier* notifier);
    void SetValue(char const* name, Value value);

    GroupMap m_Groups;

    static std::uint32_t s_uGeneration;
};

}  // namespace ka
