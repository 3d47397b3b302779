// Property types and values of the configuration files.
#pragma once

#include "widget/Src/Base/StringID.h"

#include <cstdint>
#include <vector>

namespace ConfigDefine {

// Type codes; 11 to 17 are the block kinds, handed out as a block.
enum EDataType {
    eDT_Unknown = 0,
    eDT_Bool = 1,
    eDT_Char = 2,
    eDT_UChar = 3,
    eDT_Short = 4,
    eDT_UShort = 5,
    eDT_Int = 6,
    eDT_UInt = 7,
    eDT_Long = 8,    // 32-bit, as on the device
    eDT_ULong = 9,   // 32-bit, as on the device
    eDT_Float = 10,
    eDT_Vector2 = 11,
    eDT_Vector3 = 12,
    eDT_Vector4 = 13,
    eDT_Matrix2X2 = 14,
    eDT_Matrix3X3 = 15,
    eDT_Matrix4X4 = 16,
    eDT_String = 17,
};

template <int N>
struct tVector {
    double v[N];
};
template <int N>
struct tMatrix {
    double m[N][N];  // row by row
};

// The code of an XML type name, or eDT_Unknown.
EDataType TypeFromName(char const* name);
// Doubles held by a vector or matrix type; 0 for the others.
int DoubleCount(std::int32_t type);
bool IsTextType(std::int32_t type);
bool IsBlockType(std::int32_t type);

// One property: its type code, interned name and value bytes (text types end
// with a zero byte).
struct ConfigDataNode {
    std::int32_t type;
    StringID name;
    std::vector<std::uint8_t> data;

    void const* Data() const { return data.empty() ? nullptr : data.data(); }
};

}  // namespace ConfigDefine

namespace ConfigDefine {

// Value setters: each gives the property its type's width and byte layout.
void SetBool(ConfigDataNode& node, bool value);
// Integers 4 to 9 keep the low bits of the value in their width.
void SetInteger(ConfigDataNode& node, std::int64_t value);
void SetFloat(ConfigDataNode& node, double value);
void SetText(ConfigDataNode& node, char const* text, std::size_t length);
void SetDoubles(ConfigDataNode& node, double const* values, int count);
// A double cut to a whole number as the device converts it: fraction
// dropped, saturated to the 32-bit range, NaN as 0.
std::int64_t TruncateToInteger(double value);

}  // namespace ConfigDefine
