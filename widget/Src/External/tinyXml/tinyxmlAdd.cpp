/*
 * Loads a TinyXML document from a WAF entry. The whole entry is read into memory in one waf_read
 * call, its line endings are changed to LF, and the text is then parsed. Failures are reported
 * through the document's own error state.
 */
#include "widget/Src/External/tinyXml/tinyxmlAdd.h"

#include "widget/Src/External/waf/wafexp.h"

#include <string>
#include <vector>

bool LoadFile(TiXmlDocument& document, waf_file* file, TiXmlEncoding encoding)
{
    document.ClearError();  // TinyXML keeps only the first error it is given
    if (file == nullptr) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    // Clearing happens only after the null check, so a null file leaves any existing content in
    // place.
    document.Clear();
    std::int32_t const length = waf_size(file);
    if (length < 1) {
        document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    // One extra zero byte follows the data, so the look-ahead at i + 1 on the last byte reads that
    // zero rather than running past the end.
    std::vector<char> bytes(static_cast<std::size_t>(length) + 1, '\0');
    if (waf_read(file, bytes.data(), length) != length) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    // Copying stops at the first zero byte, so anything after an embedded NUL is not parsed.
    for (std::int32_t i = 0; i < length && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\r') {
            text += '\n';
            // A CR followed by LF becomes one LF, for example "a\r\nb" becomes "a\nb"; a lone CR
            // also becomes LF.
            if (bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            text += bytes[i];
        }
    }
    document.Parse(text.c_str(), nullptr, encoding);
    return !document.Error();
}
