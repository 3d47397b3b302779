// Who to tell when a setting's value changes.
#pragma once

namespace ka {

// Owned and kept alive by the registering code. The callback gets the object
// and the setting's name; it is called only while the object is not null, and
// busy is set during the call so that a change made from inside the callback
// does not call it again.
struct SettingChangedNotifier {
    void* m_pObject;
    void (*m_pCallback)(void* object, char const* settingName);
    bool m_bBusy;
};

}  // namespace ka
