#include "platform/MetaInfo.h"

#include "platform/AtomicFile.h"
#include "platform/DebugMPI.h"
#include "platform/internal/PathText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace RAZ {

namespace {

const char* const kFileName = "meta.inf";
const std::size_t kMaxFileBytes = 64 * 1024;

void Report(char const* what, std::string const& path, std::size_t line)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: %s: %s (line %zu); using no meta information\n",
                                                 path.c_str(), what, line);
}

std::string Trim(std::string const& text)
{
    std::string::size_type const first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    std::string::size_type const last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsDecimalU32(std::string const& text)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    return std::strtoull(text.c_str(), nullptr, 10) <= 0xFFFFFFFFull;
}

bool IsStorable(std::string const& value)
{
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
    FILE* const file = std::fopen(m_strPath.c_str(), "rb");
    if (file == nullptr) {
        return;  // no meta information is not an error
    }
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= kMaxFileBytes) {
        text.append(buffer, got);
    }
    std::fclose(file);
    if (text.size() > kMaxFileBytes) {
        Report("file larger than 64 KiB", m_strPath, 0);
        return;
    }
    std::map<std::string, std::string> values;
    std::size_t lineNumber = 0;
    std::string::size_type start = 0;
    while (start < text.size()) {
        // A line ends at "\n", "\r\n" or a lone "\r": none of them is part of
        // a value, which could not be written back otherwise.
        std::string::size_type end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string const line = text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        if (line.find('\0') != std::string::npos) {
            Report("NUL byte", m_strPath, lineNumber);
            return;
        }
        std::string const trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        std::string::size_type const equals = trimmed.find('=');
        if (equals == std::string::npos) {
            Report("line without '='", m_strPath, lineNumber);
            return;
        }
        std::string const key = Trim(trimmed.substr(0, equals));
        if (key.empty()) {
            Report("empty key", m_strPath, lineNumber);
            return;
        }
        std::string const value = Trim(trimmed.substr(equals + 1));
        if (key == "ProductId" && !IsDecimalU32(value)) {
            Report("ProductId is not a 32-bit decimal number", m_strPath, lineNumber);
            return;
        }
        values[key] = value;
    }
    m_mapValues.swap(values);
    m_bValid = true;
}

std::string CMetaInfo::Value(char const* key) const
{
    auto const found = m_mapValues.find(key);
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
    if (key.empty() || key[0] == '#' || key.find('=') != std::string::npos || Trim(key) != key) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: tag \"%s\" cannot be stored\n", key.c_str());
        return false;
    }
    return Store(key, value.raw());
}

bool CMetaInfo::Store(std::string const& key, std::string const& value)
{
    if (!IsStorable(key) || !IsStorable(value) || Trim(value) != value) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: value of %s cannot be stored\n", key.c_str());
        return false;
    }
    std::map<std::string, std::string> values = m_mapValues;
    values[key] = value;
    FILE* const file = fopenAtomic(m_strPath.c_str(), "w");
    if (file == nullptr) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMetaInfo: cannot write %s (errno %d)\n", m_strPath.c_str(),
                                                     errno);
        return false;
    }
    bool written = true;
    for (auto const& entry : values) {
        written = written && std::fprintf(file, "%s=%s\n", entry.first.c_str(), entry.second.c_str()) > 0;
    }
    if (!written) {
        fabandonAtomic(file);
        return false;
    }
    if (fcloseAtomic(file) != 0) {
        return false;
    }
    m_mapValues.swap(values);
    m_bValid = true;
    return true;
}

}  // namespace RAZ
