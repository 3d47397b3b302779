/*
 * Holds a forest of ConfigTreeNode items under mRoot and reads typed properties out of it by
 * dotted path. load chooses the XML reader or the binary reader by the file's ending. Every getter
 * resolves its path with findPropertyNodeFrom and accepts the property only if its stored type
 * code matches exactly and it holds enough bytes. A path without a dot is taken under
 * mCurrentPath, so setCurrentPath must come before such lookups. release deletes the top-level
 * items, and remove unlinks one item wherever it hangs.
 */
#include "widget/Src/ConfigSystem/ConfigFile.h"

#include "widget/Src/Base/PvAssert.h"

#include <cstring>
#include <vector>

using namespace ConfigDefine;

namespace {

const std::size_t kMaxFullPath = 254;

}  // namespace

ConfigFile::ConfigFile() : mRoot(nullptr)
{
    mCurrentPath[0] = '\0';
}

ConfigFile::~ConfigFile()
{
    release();
}

bool ConfigFile::load(char const* path)
{
    if (path == nullptr) {
        return false;
    }
    // The ending is taken after the last dot and compared case-sensitively: "res/CamCfg.xml" gives
    // "xml", while "CamCfg.XML", or a path with no dot, fails.
    char const* dot = std::strrchr(path, '.');
    if (dot == nullptr) {
        return false;
    }
    if (std::strcmp(dot + 1, "xml") == 0) {
        return loadFromXMLFile(path);
    }
    if (std::strcmp(dot + 1, "par") == 0) {
        return loadFromBinaryFile(path);
    }
    return false;
}

void ConfigFile::release()
{
    // Each top-level item is deleted in turn after its successor has been read. mRoot ends null,
    // so a later release, such as the destructor's, finds nothing to delete.
    while (mRoot != nullptr) {
        ConfigTreeNode* next = mRoot->nextSibling;
        delete mRoot;
        mRoot = next;
    }
}

void ConfigFile::appendTopLevel(ConfigTreeNode* node)
{
    // New top-level items lose any parent link, so remove later looks for them in the root list.
    node->parent = nullptr;
    ConfigTreeNode::AppendSibling(mRoot, node);
}

bool ConfigFile::remove(ConfigTreeNode* node)
{
    PV_ASSERT(node);
    // link points at the pointer that leads to node, either the parent's first-child link or
    // mRoot, so unlinking takes one store whether node is first or later in its list.
    ConfigTreeNode** link = node->parent != nullptr ? &node->parent->firstChild : &mRoot;
    while (*link != nullptr && *link != node) {
        link = &(*link)->nextSibling;
    }
    PV_ASSERT(*link == node);
    *link = node->nextSibling;
    node->nextSibling = nullptr;
    deleteItem(node);
    return true;
}

void ConfigFile::deleteItem(ConfigTreeNode* node)
{
    delete node;
}

ConfigTreeNode* ConfigFile::getTheLastChildItem(ConfigTreeNode* node)
{
    // A null node, or one with no children, gives null.
    ConfigTreeNode* last = node != nullptr ? node->firstChild : nullptr;
    while (last != nullptr && last->nextSibling != nullptr) {
        last = last->nextSibling;
    }
    return last;
}

void ConfigFile::setCurrentPath(char const* path)
{
    PV_ASSERT(path);
    // A longer path is cut to fit the buffer, and the result is always terminated.
    std::strncpy(mCurrentPath, path, sizeof mCurrentPath - 1);
    mCurrentPath[sizeof mCurrentPath - 1] = '\0';
}

ConfigDataNode const* ConfigFile::findPropertyNodeFrom(char const* path) const
{
    if (path == nullptr) {
        return nullptr;
    }
    // A path containing a dot is taken as full. A bare name is appended to the current path, so
    // with current path "Camera.Preview", "width" becomes "Camera.Preview.width".
    std::string full = std::strchr(path, '.') != nullptr ? std::string(path) : std::string(mCurrentPath) + "." + path;
    // The path is cut to 254 characters before it is split.
    if (full.size() > kMaxFullPath) {
        full.resize(kMaxFullPath);
    }
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type const dot = full.find('.', start);
        parts.push_back(full.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    // At least one item name and one property name are needed.
    if (parts.size() < 2) {
        return nullptr;
    }
    ConfigTreeNode* node = mRoot;
    // The first part names a top-level item, each middle part a child, and the last part the
    // property: "Camera.Preview.width" finds top-level Camera, then its child Preview, then
    // Preview's property width.
    while (node != nullptr && node->name != parts[0]) {
        node = node->nextSibling;
    }
    for (std::size_t i = 1; node != nullptr && i + 1 < parts.size(); ++i) {
        node = node->FindChild(parts[i]);
    }
    return node != nullptr ? node->FindProperty(parts.back()) : nullptr;
}

template <class T>
bool ConfigFile::getScalar(char const* path, std::int32_t type, T& value) const
{
    ConfigDataNode const* property = findPropertyNodeFrom(path);
    // A type mismatch fails even between types of the same size, so an int property cannot be read
    // as unsigned int.
    if (property == nullptr || property->type != type || property->data.size() < sizeof value) {
        return false;
    }
    std::memcpy(&value, property->data.data(), sizeof value);
    return true;
}

template <class T>
bool ConfigFile::getBlock(char const* path, std::int32_t type, T& value) const
{
    // Vectors and matrices of doubles are copied byte for byte, so tVector<3> needs 24 bytes and
    // tMatrix<4> needs 128.
    return getScalar(path, type, value);
}

template <class T>
bool ConfigFile::getFloats(char const* path, std::int32_t type, T& value) const
{
    ConfigDataNode const* property = findPropertyNodeFrom(path);
    // Math3D vectors are filled with floats: each stored double is narrowed, then the first sizeof
    // value bytes of those floats are copied out. The assertion keeps the target within four
    // floats.
    int const count = DoubleCount(type);
    if (property == nullptr || property->type != type || property->data.size() < sizeof(double) * count) {
        return false;
    }
    float out[4];
    static_assert(sizeof value <= sizeof out, "at most four floats");
    for (int i = 0; i < count; ++i) {
        double element;
        std::memcpy(&element, property->data.data() + sizeof element * i, sizeof element);
        out[i] = static_cast<float>(element);
    }
    std::memcpy(&value, out, sizeof value);
    return true;
}

bool ConfigFile::getProperty_Bool(char const* path, bool& value) const
{
    std::uint8_t byte = 0;
    if (!getScalar(path, eDT_Bool, byte)) {
        return false;
    }
    // Any nonzero byte reads as true.
    value = byte != 0;
    return true;
}

bool ConfigFile::getProperty_Char(char const* path, char& value) const
{
    return getScalar(path, eDT_Char, value);
}

bool ConfigFile::getProperty_UChar(char const* path, unsigned char& value) const
{
    return getScalar(path, eDT_UChar, value);
}

bool ConfigFile::getProperty_Short(char const* path, std::int16_t& value) const
{
    return getScalar(path, eDT_Short, value);
}

bool ConfigFile::getProperty_UShort(char const* path, std::uint16_t& value) const
{
    return getScalar(path, eDT_UShort, value);
}

bool ConfigFile::getProperty_Int(char const* path, std::int32_t& value) const
{
    return getScalar(path, eDT_Int, value);
}

bool ConfigFile::getProperty_UInt(char const* path, std::uint32_t& value) const
{
    return getScalar(path, eDT_UInt, value);
}

bool ConfigFile::getProperty_Long(char const* path, std::int32_t& value) const
{
    return getScalar(path, eDT_Long, value);
}

bool ConfigFile::getProperty_ULong(char const* path, std::uint32_t& value) const
{
    return getScalar(path, eDT_ULong, value);
}

bool ConfigFile::getProperty_Real(char const* path, double& value) const
{
    // Real reads the same 4-byte float property that Float reads, and widens it to double.
    float stored = 0.0f;
    if (!getScalar(path, eDT_Float, stored)) {
        return false;
    }
    value = stored;
    return true;
}

bool ConfigFile::getProperty_Float(char const* path, float& value) const
{
    return getScalar(path, eDT_Float, value);
}

bool ConfigFile::getProperty_Vec2(char const* path, tVector<2>& value) const
{
    return getBlock(path, eDT_Vector2, value);
}

bool ConfigFile::getProperty_Vec3(char const* path, tVector<3>& value) const
{
    return getBlock(path, eDT_Vector3, value);
}

bool ConfigFile::getProperty_Vec4(char const* path, tVector<4>& value) const
{
    return getBlock(path, eDT_Vector4, value);
}

bool ConfigFile::getProperty_Vec2(char const* path, Math3D::vec2& value) const
{
    return getFloats(path, eDT_Vector2, value);
}

bool ConfigFile::getProperty_Vec3(char const* path, Math3D::vec3& value) const
{
    return getFloats(path, eDT_Vector3, value);
}

bool ConfigFile::getProperty_Vec4(char const* path, Math3D::vec4& value) const
{
    return getFloats(path, eDT_Vector4, value);
}

bool ConfigFile::getProperty_Matrix2X2(char const* path, tMatrix<2>& value) const
{
    return getBlock(path, eDT_Matrix2X2, value);
}

bool ConfigFile::getProperty_Matrix3X3(char const* path, tMatrix<3>& value) const
{
    return getBlock(path, eDT_Matrix3X3, value);
}

bool ConfigFile::getProperty_Matrix4X4(char const* path, tMatrix<4>& value) const
{
    return getBlock(path, eDT_Matrix4X4, value);
}

bool ConfigFile::getProperty_String(char const* path, std::string& value) const
{
    ConfigDataNode const* property = findPropertyNodeFrom(path);
    // The stored zero terminator ends the copy, and empty data fails rather than reading past the
    // end.
    if (property == nullptr || property->type != eDT_String || property->data.empty()) {
        return false;
    }
    value = reinterpret_cast<char const*>(property->data.data());
    return true;
}

void const* ConfigFile::getProperty(char const* path) const
{
    ConfigDataNode const* property = findPropertyNodeFrom(path);
    // The pointer is only given for block types 11 .. 17 and points into the node's own bytes, so
    // remove or release leaves it dangling.
    return property != nullptr && IsBlockType(property->type) ? property->Data() : nullptr;
}
