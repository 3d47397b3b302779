/*
 * Interns texts in a fixed table of bucket lists held by a function-local static owner. AddString
 * hashes a text to a bucket and returns an equal copy already there, or else appends a new heap
 * copy. A StringID keeps only that pointer. The owner's destructor frees every copy during static
 * destruction, so ids must not be used after that.
 */
#include "widget/Src/Base/StringID.h"

#include <cstring>

char const* StringID::s_EmptyString = "";

namespace {

struct TableOwner {
    StringID::StringTable table;
    ~TableOwner() { StringID::Destroy(); }
};

TableOwner& Owner()
{
    static TableOwner owner;
    return owner;
}

}  // namespace

StringID::StringID() : mString(s_EmptyString) {}

StringID::StringID(char const* text) : mString(AddString(text))
{
    if (mString == nullptr) {
        mString = s_EmptyString;
    }
}

bool StringID::operator==(char const* text) const
{
    if (text == nullptr) {
        return mString == s_EmptyString;
    }
    // The pointer comparison is tried first, and strcmp covers texts that were never interned.
    return mString == text || std::strcmp(mString, text) == 0;
}

std::uint32_t StringID::HashString(char const* text)
{
    std::uint32_t hash = 0;
    for (unsigned char const* c = reinterpret_cast<unsigned char const*>(text); *c != 0; ++c) {
        // Each byte is mixed in with unsigned wrap-around, and the empty text hashes to 0.
        hash = 399283u * (hash + 193951u * *c);
    }
    return hash;
}

StringID::StringTable& StringID::GetStringTable()
{
    StringTable& table = Owner().table;
    // The table is sized on first use; Destroy empties the buckets but keeps all 61, so interning
    // still works after it.
    if (table.empty()) {
        table.resize(kBucketCount);
    }
    return table;
}

char const* StringID::AddString(char const* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    std::list<char*>& bucket = GetStringTable()[HashString(text) % kBucketCount];
    for (char* interned : bucket) {
        if (std::strcmp(interned, text) == 0) {
            return interned;
        }
    }
    std::size_t const size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    bucket.push_back(copy);
    return copy;
}

void StringID::Destroy()
{
    for (std::list<char*>& bucket : Owner().table) {
        for (char* interned : bucket) {
            delete[] interned;
        }
        bucket.clear();
    }
}
