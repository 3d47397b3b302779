// The device's folders and facts as the running application sees them. All
// folders lie under the device root (PlatformControl::SetDeviceRoot):
//   GetCurrentTitlePath   <root>/Title            (no trailing separator; the
//                         host sets a widget's own folder while it runs)
//   GetBasePath           <root>/Base
//   GetCartridgePath      <root>/Cartridge
//   GetDownloadsPath      <root>/Downloads
//   GetLocalDataPath      <root>/LocalData/<player>/<package>/   (player -2: "Shared")
//   GetUploadDataPath     <root>/Upload/<kind>/
//   FindAudio, FindFont   <root>/Base/Audio/<name>, <root>/Base/Fonts/<name>
//   FindWidget            <root>/Widgets/<name>/lib<name>.so
// Names given by callers must stay below their folder: an absolute name or
// one with a ".." part gives an empty path (and a debug line).
#pragma once

#include "platform/PlatformTypes.h"

#include <glibmm/ustring.h>

class CSystemData {
public:
    static CSystemData* Instance();

    Glib::ustring GetCurrentTitlePath() const;
    Glib::ustring GetBasePath() const;
    Glib::ustring GetCartridgePath() const;
    Glib::ustring GetDownloadsPath() const;
    // The player's data folder for a package ("" for the player's own
    // folder), ending in a separator; created when missing.
    Glib::ustring GetLocalDataPath(tPlayerID player, Glib::ustring const& package) const;
    // The upload folder of a kind of content ("MusicPkg", ...), ending in a
    // separator; created when missing.
    Glib::ustring GetUploadDataPath(Glib::ustring const& kind) const;

    tPlayerID GetCurrentPlayerID() const;
    Glib::ustring GetCurrentGamePackageID() const;
    Glib::ustring GetLocaleCode() const;

    // Full path of an existing file, or empty.
    Glib::ustring FindAudio(Glib::ustring const& name) const;
    Glib::ustring FindFont(Glib::ustring const& name) const;
    Glib::ustring FindWidget(Glib::ustring const& name) const;

private:
    CSystemData() = default;
};
