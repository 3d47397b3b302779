/*
 * Loads and saves a CJSonFile's root through nlohmann's ordered_json. Load reads at most
 * kMaxFileBytes and rejects deep nesting with a scan that does not recurse. It then parses without
 * exceptions and converts the tree into Value with FromJson. Save converts back with ToJson and
 * writes through the atomic-file calls. Member order survives both ways, because ordered_json and
 * Value both keep insertion order. Arrays become null and every number becomes a 32-bit integer,
 * so loading and then saving a file does not reproduce every file exactly.
 */
#include "platform/JSonFile.h"

#include "platform/AtomicFile.h"
#include "platform/DebugMPI.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdio>
#include <limits>
#include <vector>

namespace RAZ {

namespace {

using Json = nlohmann::ordered_json;

// Writes one debug line at level 1 as "CJSonFile: <path>: <what>".
void Debug(char const* what, std::string const& path)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CJSonFile: %s: %s\n", path.c_str(), what);
}

// Clamps any JSON number into the 32-bit range. For example, 3000000000 gives INT32_MAX,
// -5000000000 gives INT32_MIN, 2.9 truncates to 2, -2.9 truncates to -2, and NaN reads as 0.
std::int32_t ClampedInt(Json const& number)
{
    if (number.is_number_unsigned()) {
        std::uint64_t const u = number.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(u);
    }
    if (number.is_number_integer()) {
        std::int64_t const i = number.get<std::int64_t>();
        return i > INT32_MAX ? INT32_MAX : (i < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(i));
    }
    double const d = number.get<double>();
    // Only NaN compares unequal to itself.
    if (!(d == d)) {
        return 0;
    }
    return d >= 2147483647.0 ? INT32_MAX : (d <= -2147483648.0 ? INT32_MIN : static_cast<std::int32_t>(d));
}

// Arrays have no Value of their own: they read as null.
bool FromJson(Json const& json, Value& out, int depth)
{
    // Depth counts from 0 at the root, so the 65th nested object fails. The false is passed up
    // through every caller and the whole load is refused.
    if (depth > Value::kMaxDepth) {
        return false;
    }
    switch (json.type()) {
    case Json::value_t::object:
        out = Value(Value::objectValue);
        for (auto const& item : json.items()) {
            // operator[] on the fresh object creates the member, and the recursion then fills it
            // in place.
            if (!FromJson(item.value(), out[item.key()], depth + 1)) {
                return false;
            }
        }
        return true;
    case Json::value_t::boolean:
        out = Value(json.get<bool>());
        return true;
    case Json::value_t::string:
        out = Value(json.get<std::string>());
        return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        // Floats are truncated toward zero, not rounded.
        out = Value(static_cast<int>(ClampedInt(json)));
        return true;
    default:
        // Arrays, null and any other JSON type land here.
        out = Value();
        return true;
    }
}

Json ToJson(Value const& value)
{
    switch (value.type()) {
    case Value::objectValue: {
        Json object = Json::object();
        // getMemberNames gives creation order, and ordered_json keeps that order in the written
        // text.
        for (std::string const& name : value.getMemberNames()) {
            object[name] = ToJson(value[name]);
        }
        return object;
    }
    case Value::intValue:
        return Json(value.asInt());
    case Value::booleanValue:
        return Json(value.asBool());
    case Value::stringValue:
        return Json(value.asString().raw());
    default:
        return Json();
    }
}

// Nesting depth without recursion, so that a hostile file cannot exhaust the
// stack before the parser sees it.
bool NestsTooDeep(std::string const& text)
{
    // Counts braces and brackets outside strings. Inside a string, a backslash makes the next
    // character inert, so an escaped quote does not end the string. For example, 65 unclosed "["
    // give true. Arrays count here even though FromJson never descends into them, since it turns
    // them into null.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char const c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > Value::kMaxDepth) {
                return true;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

}  // namespace

CJSonFile::CJSonFile() : m_root(Value::objectValue) {}

CJSonFile::~CJSonFile() = default;

bool CJSonFile::Load(std::string const& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        Debug("cannot open", path);
        return false;
    }
    std::string text;
    char buffer[4096];
    std::size_t got;
    bool tooLarge = false;
    // Reads in 4 KiB pieces. The piece that would take the total past 1,048,576 bytes stops the
    // loop, so a file of exactly 1 MiB loads and one byte more does not.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text.size() + got > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        text.append(buffer, got);
    }
    // The error state is read before fclose, because the stream cannot be queried after it is
    // closed.
    bool const readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || readError) {
        Debug(tooLarge ? "larger than 1 MiB" : "read error", path);
        return false;
    }
    if (NestsTooDeep(text)) {
        Debug("nested too deep", path);
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of throwing.
    Json const json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Debug("not JSON", path);
        return false;
    }
    if (!json.is_object()) {
        Debug("top level is not an object", path);
        return false;
    }
    // The tree is built into a local first, so m_root changes only when every step has succeeded.
    Value root;
    if (!FromJson(json, root, 0)) {
        Debug("nested too deep", path);
        return false;
    }
    m_root = root;
    return true;
}

bool CJSonFile::Save(std::string const& path) const
{
    std::FILE* const file = fopenAtomic(path.c_str(), "wb");
    if (file == nullptr) {
        Debug("cannot write", path);
        return false;
    }
    // Invalid UTF-8 in a text is replaced rather than thrown on.
    std::string const text = ToJson(m_root).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // A short write abandons the atomic file instead of closing it. Success also needs
    // fcloseAtomic to return 0.
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        fabandonAtomic(file);
        Debug("cannot write", path);
        return false;
    }
    if (fcloseAtomic(file) != 0) {
        Debug("cannot write", path);
        return false;
    }
    return true;
}

}  // namespace RAZ
