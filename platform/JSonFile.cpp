#include "platform/JSonFile.h"

namespace RAZ {

CJSonFile::CJSonFile() = default;
CJSonFile::~CJSonFile() = default;

}  // namespace RAZ
