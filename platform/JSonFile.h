// A JSON document as the platform hands one between applications (the widget
// parameter object travels as a boost::shared_ptr to one). Its root is an
// object; members are made on first write through operator[].
#pragma once

#include "platform/JSonValue.h"

#include <string>

namespace RAZ {

class CJSonFile {
public:
    CJSonFile();
    ~CJSonFile();
    CJSonFile(CJSonFile const&) = delete;
    CJSonFile& operator=(CJSonFile const&) = delete;

    Value& GetRoot() { return m_root; }
    Value const& GetRoot() const { return m_root; }

    // Replaces the root with the file's object. False (with a debug line, the
    // root left as it was) for a missing or unreadable file, one above 1 MiB,
    // malformed JSON, a top level that is not an object, or nesting deeper
    // than Value::kMaxDepth.
    bool Load(std::string const& path);
    // Writes the root as JSON, replacing the file as a whole; false when it
    // cannot be written.
    bool Save(std::string const& path) const;

    static const std::size_t kMaxFileBytes = 1u << 20;

private:
    Value m_root;
};

}  // namespace RAZ
