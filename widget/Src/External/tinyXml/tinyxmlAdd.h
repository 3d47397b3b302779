// The library's additions to TinyXML: loading a document from an open entry
// of a WAF archive.
#pragma once

#include <tinyxml.h>

struct waf_file;

// Reads the whole entry, turns CR LF and lone CR into LF, and parses it; the
// errors are TinyXML's own ("Failed to open file", "Error document empty.").
bool LoadFile(TiXmlDocument& document, waf_file* file, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
