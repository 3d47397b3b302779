/*
 * Gives XML type names their codes and sorts the codes into kinds. It also writes property values
 * into a node's byte vector at each type's width and layout.
 */
#include "widget/Src/ConfigSystem/ConfigDefine.h"

#include <cstring>

namespace ConfigDefine {

namespace {

// The names are listed in code order starting from eDT_Bool, so position i has code i + 1.
// Reordering this list changes every code that TypeFromName returns.
char const* const kTypeNames[] = {
    "bool", "char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long", "unsigned long",
    "float", "vector2", "vector3", "vector4", "matrix2X2", "matrix3X3", "matrix4X4", "string",
};

}  // namespace

EDataType TypeFromName(char const* name)
{
    if (name == nullptr) {
        return eDT_Unknown;
    }
    // Matching is exact and case-sensitive: "int" gives 6, while "Int" gives eDT_Unknown.
    for (int i = 0; i < static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]); ++i) {
        if (std::strcmp(name, kTypeNames[i]) == 0) {
            return static_cast<EDataType>(i + 1);
        }
    }
    return eDT_Unknown;
}

int DoubleCount(std::int32_t type)
{
    switch (type) {
    case eDT_Vector2:
        return 2;
    case eDT_Vector3:
        return 3;
    case eDT_Vector4:
    case eDT_Matrix2X2:
        return 4;
    case eDT_Matrix3X3:
        return 9;
    case eDT_Matrix4X4:
        return 16;
    default:
        return 0;
    }
}

bool IsTextType(std::int32_t type)
{
    return type == eDT_Char || type == eDT_UChar || type == eDT_String;
}

bool IsBlockType(std::int32_t type)
{
    // The block kinds are 11 .. 17, so a string counts as a block as well as text.
    return type >= eDT_Vector2 && type <= eDT_String;
}

}  // namespace ConfigDefine

namespace ConfigDefine {

namespace {

template <class T>
void SetRaw(ConfigDataNode& node, T value)
{
    // The vector is resized to the value's width and the bytes are copied in host order, replacing
    // any old value.
    node.data.resize(sizeof value);
    std::memcpy(node.data.data(), &value, sizeof value);
}

}  // namespace

void SetBool(ConfigDataNode& node, bool value)
{
    SetRaw<std::uint8_t>(node, value ? 1 : 0);
}

void SetInteger(ConfigDataNode& node, std::int64_t value)
{
    switch (node.type) {
    case eDT_Short:
        SetRaw(node, static_cast<std::int16_t>(value));
        break;
    case eDT_UShort:
        SetRaw(node, static_cast<std::uint16_t>(value));
        break;
    case eDT_Int:
    case eDT_Long:
        SetRaw(node, static_cast<std::int32_t>(value));
        break;
    default:
        // Every other code, unsigned int and unsigned long included, keeps the low 32 bits, so -1
        // becomes 4294967295.
        SetRaw(node, static_cast<std::uint32_t>(value));
        break;
    }
}

void SetFloat(ConfigDataNode& node, double value)
{
    SetRaw(node, static_cast<float>(value));
}

void SetText(ConfigDataNode& node, char const* text, std::size_t length)
{
    // Copying stops at a zero byte or after length bytes. A null text gives just the terminator.
    std::size_t const used = text != nullptr ? strnlen(text, length) : 0;
    node.data.assign(text, text + used);
    node.data.push_back(0);
}

void SetDoubles(ConfigDataNode& node, double const* values, int count)
{
    // Each double takes 8 bytes, so a 3x3 matrix of 9 values takes 72 bytes.
    node.data.resize(sizeof(double) * count);
    std::memcpy(node.data.data(), values, node.data.size());
}

std::int64_t TruncateToInteger(double value)
{
    // NaN is the only value that is not equal to itself.
    if (!(value == value)) {
        return 0;
    }
    // Fractions are cut toward zero: 3.7 becomes 3, -3.7 becomes -3, 5e9 becomes 4294967295 and
    // -5e9 becomes INT32_MIN.
    if (value <= -2147483648.0) {
        return INT32_MIN;
    }
    if (value >= 4294967295.0) {
        return UINT32_MAX;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace ConfigDefine
