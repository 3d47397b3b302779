// The library's additions to TinyXML: loading a document from an open entry
// of a WAF archive, and reading a child element's text as a value.
#pragma once

#include "widget/Src/Base/PvAssert.h"

#include <sstream>

#include <tinyxml.h>

struct waf_file;

// Reads the whole entry, turns CR LF and lone CR into LF, and parses it; the
// errors are TinyXML's own ("Failed to open file", "Error document empty.").
bool LoadFile(TiXmlDocument& document, waf_file* file, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// The text of the first child element named keyName read as a T with
// formatted stream input (leading blanks skipped, reading stops at the first
// character that does not fit). False, value unchanged, when there is no such
// child or it has no text; true otherwise, also when the text does not start
// with a value (then value is unchanged too).
template <typename T>
bool GetTextElementValue(TiXmlElement* elementToGet, char const* keyName, T& value)
{
    PV_ASSERT(elementToGet);
    PV_ASSERT(keyName);
    TiXmlElement const* const child = elementToGet->FirstChildElement(keyName);
    if (child == nullptr || child->GetText() == nullptr) {
        return false;
    }
    std::istringstream text(child->GetText());
    T read;
    if (text >> read) {
        value = read;
    }
    return true;
}
