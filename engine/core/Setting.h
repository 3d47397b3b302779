// One named tunable of the settings registry: type, value, range and step,
// all held as 16.16 whatever the type.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/SettingChangedNotifier.h"

#include <cstdint>

namespace ka {

// The type numbers stored in each setting. Integers and characters are held
// shifted left by 16, so only the low 16 bits of an integer survive.
struct SettingType {
    enum eSettingType { Bool = 0, Real = 1, U32 = 2, S32 = 3, U16 = 4, S16 = 5, Char = 6 };
};

// Fields are public: the debug settings screen reads them and steps the value.
// Registration (Settings) sorts the bounds and chooses the step.
class Setting {
public:
    typedef FixedPoint<long, 16u> Value;

    Setting(char const* name, std::uint32_t type, Value value, Value minimum, Value maximum, Value step,
            SettingChangedNotifier* notifier);
    virtual ~Setting();

    // Stores value, unchecked against the bounds; a changed value is reported to
    // the notifier unless it has no object or is busy.
    void ChangeValue(Value value);
    // value +/- step, held inside [minimum, maximum], stored through ChangeValue.
    void StepUp();
    void StepDown();

    // The value as text in at most size bytes: "TRUE"/"FALSE", "%f", "%d" of the
    // integer part, "%c"; an unknown type writes nothing.
    void PrintValue(char* buffer, std::uint32_t size) const;

    char const* m_szName;       // not owned: a literal that outlives the registry
    std::uint32_t m_uType;      // SettingType number
    Value m_rValue;
    Value m_rMinimum;           // never above m_rMaximum
    Value m_rMaximum;
    Value m_rStep;
    SettingChangedNotifier* m_pNotifier;  // may be null; not owned

private:
    void StepBy(std::int64_t rawStep);
};

}  // namespace ka
