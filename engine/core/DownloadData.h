// One downloaded content package as the download manager lists it.
#pragma once

#include <string>

namespace ka {

struct DownloadData {
    std::string m_strKey;       // characters 16..21 of the package identifier, e.g. "000004"
    char m_szShortName[32];     // the package's short name, cut to 31 bytes, zero-terminated
    std::string m_strPath;      // the package folder as the platform lists it, whole
};

}  // namespace ka
