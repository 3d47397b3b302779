// One value of a platform JSON document: null, a 32-bit integer, a boolean,
// a text or an object of named members. Typed reads never fail: a value of
// another type answers with a neutral result (asInt: 0, a bool as 0 or 1;
// asString: "", an integer in decimal, "true" or "false").
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RAZ {

class Value {
public:
    enum Type { nullValue, intValue, booleanValue, stringValue, objectValue };

    Value();
    // An empty value of the type: 0, false, "" or an object without members.
    explicit Value(Type type);
    Value(int value);
    Value(bool value);
    Value(char const* text);
    Value(std::string const& text);
    Value(Glib::ustring const& text);
    Value(Value const& other);
    Value& operator=(Value const& other);
    ~Value();

    Type type() const { return m_type; }

    // The member of that name, made (null) when missing; a value that is not
    // an object becomes an empty object first.
    Value& operator[](char const* key);
    Value& operator[](std::string const& key);
    // The member, or a shared null value when missing or not an object.
    Value const& operator[](char const* key) const;
    Value const& operator[](std::string const& key) const;
    bool isMember(char const* key) const;
    bool isMember(std::string const& key) const;
    // Member names in the order they were made; empty for a non-object.
    std::vector<std::string> getMemberNames() const;
    void removeMember(std::string const& key);

    std::int32_t asInt() const;
    bool asBool() const;
    Glib::ustring asString() const;

    // Objects nested deeper than this are refused by CJSonFile::Load.
    static const int kMaxDepth = 64;

private:
    struct Members;
    Value* Find(std::string const& key) const;

    Type m_type;
    std::int32_t m_int;
    bool m_bool;
    std::string m_text;
    std::unique_ptr<Members> m_members;  // objectValue only
};

}  // namespace RAZ
