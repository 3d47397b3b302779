// A package's meta information, kept in "<package folder>/meta.inf".
//
// File format (ours): UTF-8 text, one "key=value" per line; spaces and tabs
// around key and value are dropped, lines end with "\n", "\r\n" or "\r", empty
// lines and lines starting with '#' are skipped, a repeated key keeps its
// last value. Keys of the package fields:
//   PackageId       e.g. "ZDK-PKG-0001-0000-000001-EN" (characters 16..21 key a mod)
//   ShortName       short display name
//   PartNumber      text
//   PackageVersion  dotted version, e.g. "2.4.10"
//   ProductId       decimal, 0 .. 4294967295
//   DeviceType      text
//   PackageType     text, e.g. "Audio"
// Any other key is a tag (GetTagString / SetTagString), e.g. "RuzaviType".
// A line without '=' or with an empty key, a NUL byte, a ProductId that is
// not a decimal number, or a file over 64 KiB makes the file malformed: it
// is reported through the debug output and gives empty values, as a missing
// file does. Setters rewrite the whole file at once (atomically), in key
// order.
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <map>
#include <string>

namespace RAZ {

typedef Glib::ustring tPackageType;

class CMetaInfo {
public:
    // folder: the package folder, with or without a trailing separator.
    explicit CMetaInfo(Glib::ustring const& folder);

    // True when the folder's meta.inf was read (or written) and well formed.
    bool IsValid() const { return m_bValid; }

    Glib::ustring GetPackageId() const;
    Glib::ustring GetShortName() const;
    Glib::ustring GetPartNumber() const;
    Glib::ustring GetPackageVersion() const;
    Glib::ustring GetDeviceType() const;
    tPackageType GetPackageType() const;
    // 0 when absent.
    std::uint32_t GetProductId() const;
    // Empty when the tag is absent.
    Glib::ustring GetTagString(Glib::ustring const& tag) const;

    // Each stores the value and rewrites meta.inf; false (nothing changed)
    // when the value holds a line break or NUL, or the file cannot be written.
    bool SetPackageId(Glib::ustring const& id);
    bool SetDeviceType(Glib::ustring const& type);
    bool SetPackageType(tPackageType const& type);
    bool SetProductId(std::uint32_t id);
    // Also false for a tag that is empty, starts with '#', or holds '='.
    bool SetTagString(Glib::ustring const& tag, Glib::ustring const& value);

private:
    void Read();
    bool Store(std::string const& key, std::string const& value);
    std::string Value(char const* key) const;

    std::string m_strPath;
    std::map<std::string, std::string> m_mapValues;
    bool m_bValid;
};

}  // namespace RAZ
