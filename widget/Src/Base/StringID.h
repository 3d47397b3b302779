// Interned names: two StringIDs made from equal texts hold the same pointer,
// so names (the configuration files' property names) compare by pointer.
// The table has 61 buckets and never grows.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

class StringID {
public:
    typedef std::vector<std::list<char*>> StringTable;
    static constexpr std::uint32_t kBucketCount = 61;

    StringID();
    explicit StringID(char const* text);

    char const* c_str() const { return mString; }

    // Null: true when this is the empty id; else the same pointer or the same text.
    bool operator==(char const* text) const;
    bool operator==(StringID const& other) const { return mString == other.mString; }
    bool operator!=(StringID const& other) const { return mString != other.mString; }

    static std::uint32_t HashString(char const* text);
    // The interned copy of text; null for null.
    static char const* AddString(char const* text);
    static StringTable& GetStringTable();
    // Releases every interned name: ids made before must not be used after.
    static void Destroy();

    static char const* s_EmptyString;

private:
    char const* mString;
};
