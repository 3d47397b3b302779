/*
 * Implements Value as a tagged value: m_type picks which of m_int, m_bool, m_text or m_members
 * holds the content, and the other fields stay at their defaults. An object's members are a list
 * of name–value pairs owned through m_members. Find searches that list linearly, and copies and
 * assignments duplicate it deeply. Writing through the non-const operator[] turns any value into
 * an object and creates members on demand, while the const lookups never create anything.
 */
#include "platform/JSonValue.h"

#include <list>
#include <utility>

namespace RAZ {

// A list keeps every member's address while others are added.
struct Value::Members {
    // Names are not indexed, so each lookup walks the whole list.
    std::list<std::pair<std::string, Value>> items;
};

Value::Value() : m_type(nullValue), m_int(0), m_bool(false) {}

// Only an object gets a member list. Every other Value has m_members null, which Find,
// getMemberNames and removeMember treat as having no members.
Value::Value(Type type)
    : m_type(type), m_int(0), m_bool(false), m_members(type == objectValue ? new Members() : nullptr)
{
}

Value::Value(int value) : m_type(intValue), m_int(value), m_bool(false) {}

Value::Value(bool value) : m_type(booleanValue), m_int(0), m_bool(value) {}

// A null text is stored as an empty string.
Value::Value(char const* text) : m_type(stringValue), m_int(0), m_bool(false), m_text(text != nullptr ? text : "") {}

Value::Value(std::string const& text) : m_type(stringValue), m_int(0), m_bool(false), m_text(text) {}

Value::Value(Glib::ustring const& text) : m_type(stringValue), m_int(0), m_bool(false), m_text(text.raw()) {}

// Copying a Members copies its list, and each pair's Value copy constructor recurses, so nested
// objects are duplicated at any depth.
Value::Value(Value const& other)
    : m_type(other.m_type),
      m_int(other.m_int),
      m_bool(other.m_bool),
      m_text(other.m_text),
      m_members(other.m_members ? new Members(*other.m_members) : nullptr)
{
}

Value& Value::operator=(Value const& other)
{
    if (this != &other) {
        // Copied first: other may be one of this value's own members.
        std::unique_ptr<Members> members(other.m_members ? new Members(*other.m_members) : nullptr);
        m_type = other.m_type;
        m_int = other.m_int;
        m_bool = other.m_bool;
        m_text = other.m_text;
        // The old list is destroyed only here, after the copy already exists.
        m_members = std::move(members);
    }
    return *this;
}

Value::~Value() = default;

Value* Value::Find(std::string const& key) const
{
    if (m_type != objectValue || !m_members) {
        return nullptr;
    }
    for (auto& item : m_members->items) {
        if (item.first == key) {
            return &item.second;
        }
    }
    return nullptr;
}

Value& Value::operator[](std::string const& key)
{
    // Any previous int, bool or text is discarded. For example, a value of 5 written as v["a"]
    // becomes an object whose only member "a" is null.
    if (m_type != objectValue) {
        *this = Value(objectValue);
    }
    if (Value* const found = Find(key)) {
        return *found;
    }
    // Appending to the list keeps the addresses of earlier members valid, so references returned
    // before stay usable.
    m_members->items.emplace_back(key, Value());
    return m_members->items.back().second;
}

Value& Value::operator[](char const* key)
{
    return (*this)[std::string(key != nullptr ? key : "")];
}

Value const& Value::operator[](std::string const& key) const
{
    // One null value is shared by every failed lookup, so the reference returned stays valid for
    // the program's life.
    static const Value null;
    Value const* const found = Find(key);
    return found != nullptr ? *found : null;
}

Value const& Value::operator[](char const* key) const
{
    return (*this)[std::string(key != nullptr ? key : "")];
}

bool Value::isMember(std::string const& key) const
{
    return Find(key) != nullptr;
}

bool Value::isMember(char const* key) const
{
    // Unlike operator[], this version answers false for a null key instead of reading it as "".
    return key != nullptr && Find(key) != nullptr;
}

std::vector<std::string> Value::getMemberNames() const
{
    std::vector<std::string> names;
    if (m_type == objectValue && m_members) {
        for (auto const& item : m_members->items) {
            names.push_back(item.first);
        }
    }
    return names;
}

void Value::removeMember(std::string const& key)
{
    if (m_type == objectValue && m_members) {
        // Removes every pair with that name and keeps the rest in order.
        m_members->items.remove_if([&key](std::pair<std::string, Value> const& item) { return item.first == key; });
    }
}

std::int32_t Value::asInt() const
{
    switch (m_type) {
    case intValue:
        return m_int;
    case booleanValue:
        return m_bool ? 1 : 0;
    default:
        return 0;
    }
}

bool Value::asBool() const
{
    switch (m_type) {
    case intValue:
        return m_int != 0;
    case booleanValue:
        return m_bool;
    default:
        return false;
    }
}

Glib::ustring Value::asString() const
{
    switch (m_type) {
    case stringValue:
        return Glib::ustring(m_text);
    case intValue:
        // For example, -5 gives "-5".
        return Glib::ustring(std::to_string(m_int));
    case booleanValue:
        return Glib::ustring(m_bool ? "true" : "false");
    default:
        return Glib::ustring();
    }
}

}  // namespace RAZ
