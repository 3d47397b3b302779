// A typed property tree read from a configuration file, the XML form
// (".xml") or its compact form (".par"). Values are found by dotted paths
// ("Node.Child.property"); a path without "." is taken below the current path.
#pragma once

#include "widget/Src/Base/Math3D.h"
#include "widget/Src/ConfigSystem/ConfigDefine.h"
#include "widget/Src/ConfigSystem/ConfigTreeNode.h"

#include <string>

class ConfigFile {
public:
    ConfigFile();
    virtual ~ConfigFile();
    ConfigFile(ConfigFile const&) = delete;
    ConfigFile& operator=(ConfigFile const&) = delete;

    // By the text after the last ".": "xml" or "par"; false for anything else.
    bool load(char const* path);
    // False when the document cannot be read or a top-level node fails: a
    // failed first node leaves the tree as it was, a later one releases it.
    bool loadFromXMLFile(char const* path);
    // False when the file cannot be opened, is empty, or its first record
    // fails; records after a failed one are not read.
    bool loadFromBinaryFile(char const* path);
    void release();

    // Unlinks the node (which must be in the tree) and deletes it.
    bool remove(ConfigTreeNode* node);
    static void deleteItem(ConfigTreeNode* node);
    static ConfigTreeNode* getTheLastChildItem(ConfigTreeNode* node);

    void setCurrentPath(char const* path);
    std::string getCurrentPath() const { return mCurrentPath; }
    ConfigTreeNode* getRoot() const { return mRoot; }

    ConfigDefine::ConfigDataNode const* findPropertyNodeFrom(char const* path) const;

    // Each true, with the value written, only for a property of exactly that type.
    bool getProperty_Bool(char const* path, bool& value) const;
    bool getProperty_Char(char const* path, char& value) const;
    bool getProperty_UChar(char const* path, unsigned char& value) const;
    bool getProperty_Short(char const* path, std::int16_t& value) const;
    bool getProperty_UShort(char const* path, std::uint16_t& value) const;
    bool getProperty_Int(char const* path, std::int32_t& value) const;
    bool getProperty_UInt(char const* path, std::uint32_t& value) const;
    bool getProperty_Long(char const* path, std::int32_t& value) const;
    bool getProperty_ULong(char const* path, std::uint32_t& value) const;
    bool getProperty_Real(char const* path, double& value) const;
    bool getProperty_Float(char const* path, float& value) const;
    bool getProperty_Vec2(char const* path, ConfigDefine::tVector<2>& value) const;
    bool getProperty_Vec3(char const* path, ConfigDefine::tVector<3>& value) const;
    bool getProperty_Vec4(char const* path, ConfigDefine::tVector<4>& value) const;
    bool getProperty_Vec2(char const* path, Math3D::vec2& value) const;
    bool getProperty_Vec3(char const* path, Math3D::vec3& value) const;
    bool getProperty_Vec4(char const* path, Math3D::vec4& value) const;
    bool getProperty_Matrix2X2(char const* path, ConfigDefine::tMatrix<2>& value) const;
    bool getProperty_Matrix3X3(char const* path, ConfigDefine::tMatrix<3>& value) const;
    bool getProperty_Matrix4X4(char const* path, ConfigDefine::tMatrix<4>& value) const;
    bool getProperty_String(char const* path, std::string& value) const;
    // The value of a block-kind property (vectors, matrices, strings), else null.
    void const* getProperty(char const* path) const;

    // Deeper nodes in a file are not read: the tree's recursion stays bounded.
    static const int kMaxDepth = 64;

private:
    void appendTopLevel(ConfigTreeNode* node);
    template <class T>
    bool getScalar(char const* path, std::int32_t type, T& value) const;
    template <class T>
    bool getBlock(char const* path, std::int32_t type, T& value) const;
    template <class T>
    bool getFloats(char const* path, std::int32_t type, T& value) const;

    ConfigTreeNode* mRoot;
    char mCurrentPath[256];
};
