/*
 * Loads a package folder's meta.inf into a key-to-value map once, at construction, and answers
 * every getter from that map, so later changes to the file on disk are not seen. Reading goes
 * through KeyValueFile::Read with a check that refuses a non-decimal ProductId. A missing file
 * leaves the map empty and the object invalid without a report; a malformed one is reported and
 * also leaves the map empty. Each setter checks its text, writes a copy of the map holding the new
 * entry through KeyValueFile::Write, and swaps that copy in only after the write succeeds.
 */
#include "platform/MetaInfo.h"

#include "platform/DebugMPI.h"
#include "platform/internal/KeyValueFile.h"
#include "platform/internal/PathText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace RAZ {

namespace {

const char* const kFileName = "meta.inf";

void Report(char const* what, std::string const& path, std::size_t line)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: %s: %s (line %zu); using no meta information\n",
                                                 path.c_str(), what, line);
}

using KeyValueFile::Trim;

// ParseU32 judges both the digits and the 0 .. 4294967295 range; the parsed value is discarded,
// since GetProductId parses the text again.
bool IsDecimalU32(std::string const& text)
{
    std::uint32_t value = 0;
    return KeyValueFile::ParseU32(text, value);
}

bool IsStorable(std::string const& value)
{
    // The three-character std::string is needed to put the NUL into the set; a plain "\r\n\0"
    // literal would end at the NUL.
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

CMetaInfo::CMetaInfo(Glib::ustring const& folder)
    : m_strPath(PathText::Join(folder.raw(), kFileName)), m_bValid(false)
{
    Read();
}

void CMetaInfo::Read()
{
    m_mapValues.clear();
    m_bValid = false;
    // Values go into a local map first, so a malformed file never leaves part of its keys in
    // m_mapValues.
    std::map<std::string, std::string> values;
    KeyValueFile::Problem problem;
    // Returning a message marks the whole file malformed and nullptr accepts the line; only
    // ProductId is checked, so a line "ProductId=12a" discards every value in the file.
    auto const check = [](std::string const& key, std::string const& value) -> char const* {
        return key == "ProductId" && !IsDecimalU32(value) ? "ProductId is not a 32-bit decimal number" : nullptr;
    };
    switch (KeyValueFile::Read(m_strPath, values, problem, check)) {
    case KeyValueFile::Result::Missing:
        return;  // no meta information is not an error
    case KeyValueFile::Result::Malformed:
        Report(problem.what, m_strPath, problem.line);
        return;
    case KeyValueFile::Result::Read:
        break;
    }
    m_mapValues.swap(values);
    m_bValid = true;
}

std::string CMetaInfo::Value(char const* key) const
{
    auto const found = m_mapValues.find(key);
    // An absent key and a key stored with an empty value both give an empty string.
    return found == m_mapValues.end() ? std::string() : found->second;
}

Glib::ustring CMetaInfo::GetPackageId() const { return Value("PackageId"); }
Glib::ustring CMetaInfo::GetShortName() const { return Value("ShortName"); }
Glib::ustring CMetaInfo::GetPartNumber() const { return Value("PartNumber"); }
Glib::ustring CMetaInfo::GetPackageVersion() const { return Value("PackageVersion"); }
Glib::ustring CMetaInfo::GetDeviceType() const { return Value("DeviceType"); }
tPackageType CMetaInfo::GetPackageType() const { return Value("PackageType"); }

std::uint32_t CMetaInfo::GetProductId() const
{
    std::string const text = Value("ProductId");
    // An absent key gives 0; strtoul reads the leading decimal digits, so "42" gives 42.
    return text.empty() ? 0u : static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

Glib::ustring CMetaInfo::GetTagString(Glib::ustring const& tag) const
{
    return Value(tag.c_str());
}

bool CMetaInfo::SetPackageId(Glib::ustring const& id) { return Store("PackageId", id.raw()); }
bool CMetaInfo::SetDeviceType(Glib::ustring const& type) { return Store("DeviceType", type.raw()); }
bool CMetaInfo::SetPackageType(tPackageType const& type) { return Store("PackageType", type.raw()); }
bool CMetaInfo::SetProductId(std::uint32_t id) { return Store("ProductId", std::to_string(id)); }

bool CMetaInfo::SetTagString(Glib::ustring const& tag, Glib::ustring const& value)
{
    std::string const key = tag.raw();
    // Keys the reader would misread are refused: a leading '#' makes a comment line, '=' would
    // split the key early, and surrounding spaces or tabs would be trimmed on the next read.
    if (key.empty() || key[0] == '#' || key.find('=') != std::string::npos || Trim(key) != key) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: tag \"%s\" cannot be stored\n", key.c_str());
        return false;
    }
    return Store(key, value.raw());
}

bool CMetaInfo::Store(std::string const& key, std::string const& value)
{
    // Line breaks, NUL, and leading or trailing spaces and tabs that Read would trim are refused,
    // so every value reads back exactly as it was stored.
    if (!IsStorable(key) || !IsStorable(value) || Trim(value) != value) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: value of %s cannot be stored\n", key.c_str());
        return false;
    }
    // The file is written from a copy, so after a failed write m_mapValues still matches what was
    // last read or written.
    std::map<std::string, std::string> values = m_mapValues;
    values[key] = value;
    if (!KeyValueFile::Write(m_strPath, values)) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: cannot write %s (errno %d)\n", m_strPath.c_str(),
                                                     errno);
        return false;
    }
    m_mapValues.swap(values);
    // A successful write makes the object valid even after a missing or malformed file; the file
    // then holds only the keys kept in memory, which after a malformed read is the new key alone.
    m_bValid = true;
    return true;
}

}  // namespace RAZ
