// The compact form of the configuration files (".par"): node records of
// 32-bit little-endian integers and 64-bit doubles, read to the end of the
// file. Every length is checked against the bytes left.
#include "widget/Src/ConfigSystem/ConfigFile.h"

#include "widget/Src/Base/ByteOrder.h"
#include "widget/Src/File/File.h"

#include <vector>

using namespace ConfigDefine;

namespace {

const std::int32_t kMaxPropertyName = 254;

// Reads from the file's position; once a read runs past the end, every later
// read fails too.
class ParReader {
public:
    explicit ParReader(File& file) : m_file(file), m_size(file.getFileSize()) {}

    bool AtEnd() const { return m_end; }

    bool Bytes(std::vector<std::uint8_t>& bytes, std::int32_t count)
    {
        std::int32_t const position = m_file.tell();
        if (m_end || count < 0 || position < 0 || static_cast<std::uint32_t>(count) > m_size - static_cast<std::uint32_t>(position)) {
            m_end = true;
            return false;
        }
        bytes.resize(static_cast<std::size_t>(count));
        if (count > 0 && m_file.read(bytes.data(), 1, bytes.size()) != bytes.size()) {
            m_end = true;
            return false;
        }
        return true;
    }

    bool Int(std::int32_t& value)
    {
        std::vector<std::uint8_t> bytes;
        if (!Bytes(bytes, 4)) {
            return false;
        }
        value = static_cast<std::int32_t>(ReadLE32(bytes.data()));
        return true;
    }

    bool Doubles(double* values, int count)
    {
        std::vector<std::uint8_t> bytes;
        if (!Bytes(bytes, 8 * count)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            values[i] = ReadLEDouble(bytes.data() + 8 * i);
        }
        return true;
    }


private:
    File& m_file;
    std::uint32_t m_size;
    bool m_end = false;
};

ConfigDataNode* ReadProperty(ParReader& reader)
{
    std::int32_t nameLength = 0;
    std::vector<std::uint8_t> name;
    if (!reader.Int(nameLength) || nameLength < 1 || nameLength > kMaxPropertyName ||
        !reader.Bytes(name, nameLength)) {
        return nullptr;
    }
    name.push_back(0);
    std::int32_t type = 0;
    if (!reader.Int(type)) {
        return nullptr;
    }
    ConfigDataNode* property =
        new ConfigDataNode{type, StringID(reinterpret_cast<char const*>(name.data())), {}};
    bool ok = false;
    if (type == eDT_Bool) {
        std::vector<std::uint8_t> byte;
        ok = reader.Bytes(byte, 1);
        if (ok) {
            SetBool(*property, byte[0] != 0);
        }
    } else if (IsTextType(type)) {
        std::int32_t length = 0;
        std::vector<std::uint8_t> text;
        ok = reader.Int(length) && reader.Bytes(text, length);
        if (ok) {
            SetText(*property, reinterpret_cast<char const*>(text.data()), text.size());
        }
    } else if (type >= eDT_Short && type <= eDT_Float) {
        double value = 0.0;
        ok = reader.Doubles(&value, 1);
        if (ok && type == eDT_Float) {
            SetFloat(*property, value);
        } else if (ok) {
            SetInteger(*property, TruncateToInteger(value));
        }
    } else if (DoubleCount(type) > 0) {
        double values[16];
        ok = reader.Doubles(values, DoubleCount(type));
        if (ok) {
            SetDoubles(*property, values, DoubleCount(type));
        }
    }
    if (!ok) {
        delete property;
        return nullptr;
    }
    return property;
}

enum ERecord { eRecordRead, eRecordFailed, eRecordEnd };

// One node record. eRecordEnd: a name length of 0 (node is an empty node) or
// no bytes left (node is null).
ERecord ReadNode(ParReader& reader, int depth, ConfigTreeNode*& node)
{
    node = nullptr;
    std::int32_t nameLength = 0;
    if (!reader.Int(nameLength)) {
        return eRecordEnd;
    }
    if (nameLength == 0) {
        node = new ConfigTreeNode("");
        return eRecordEnd;
    }
    std::vector<std::uint8_t> name;
    if (!reader.Bytes(name, nameLength)) {
        return eRecordFailed;
    }
    name.push_back(0);
    node = new ConfigTreeNode(reinterpret_cast<char const*>(name.data()));
    std::int32_t childCount = 0;
    std::int32_t propertyCount = 0;
    if (!reader.Int(childCount) || !reader.Int(propertyCount) || depth >= ConfigFile::kMaxDepth) {
        return eRecordFailed;
    }
    for (std::int32_t i = 0; i < propertyCount; ++i) {
        ConfigDataNode* property = ReadProperty(reader);
        if (property == nullptr) {
            return eRecordFailed;
        }
        node->properties.push_back(property);
    }
    // A failed child stays with what it read, and the next one is read from
    // where it stopped; past the end of the file there is nothing more to read.
    for (std::int32_t i = 0; i < childCount && !reader.AtEnd(); ++i) {
        ConfigTreeNode* child = nullptr;
        ERecord const result = ReadNode(reader, depth + 1, child);
        if (child != nullptr && result != eRecordEnd) {
            node->AppendChild(child);
        } else {
            delete child;
        }
    }
    return reader.AtEnd() ? eRecordFailed : eRecordRead;  // the file ended inside the record
}

}  // namespace

bool ConfigFile::loadFromBinaryFile(char const* path)
{
    release();
    File file;
    if (path == nullptr || !file.open(path, "rb") || file.getFileSize() == 0) {
        mRoot = new ConfigTreeNode("");  // the first record, as of an empty file
        return false;
    }
    ParReader reader(file);
    ConfigTreeNode* node = nullptr;
    ERecord result = ReadNode(reader, 0, node);
    mRoot = node != nullptr ? node : new ConfigTreeNode("");
    if (result != eRecordRead) {
        return result == eRecordEnd && node != nullptr;
    }
    for (;;) {
        result = ReadNode(reader, 0, node);
        if (result != eRecordRead) {
            delete node;
            return true;
        }
        appendTopLevel(node);
    }
}
