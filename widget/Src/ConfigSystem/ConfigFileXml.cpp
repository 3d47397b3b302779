// The XML form of the configuration files, read with TinyXML.
#include "widget/Src/ConfigSystem/ConfigFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace ConfigDefine;

namespace {

// True only when the attribute exists and matches the text exactly, case included, so "True" or
// "1" does not pass.
bool AttributeIs(TiXmlElement const* element, char const* name, char const* value)
{
    char const* found = element->Attribute(name);
    return found != nullptr && std::strcmp(found, value) == 0;
}

// A missing attribute gives 0.0. Text that strtod cannot read also gives 0.0, and anything after a
// number is ignored.
double DoubleAttribute(TiXmlElement const* element, char const* name)
{
    char const* text = element->Attribute(name);
    return text != nullptr ? std::strtod(text, nullptr) : 0.0;
}

// A property element; null when its type or bool value is not one of ours.
ConfigDataNode* ReadProperty(TiXmlElement const* element)
{
    EDataType const type = TypeFromName(element->Attribute("type"));
    // An unknown type name rejects the property, and the caller then fails the whole node.
    if (type == eDT_Unknown) {
        return nullptr;
    }
    ConfigDataNode* property = new ConfigDataNode{type, StringID(element->Attribute("name")), {}};
    char const* value = element->Attribute("value");
    // Only "true" or "false" is accepted; any other value, or none at all, deletes the property
    // and returns null.
    if (type == eDT_Bool) {
        if (AttributeIs(element, "value", "true") || AttributeIs(element, "value", "false")) {
            SetBool(*property, AttributeIs(element, "value", "true"));
            return property;
        }
        delete property;
        return nullptr;
    }
    if (IsTextType(type)) {
        // A missing value is stored as empty text of length 0.
        SetText(*property, value != nullptr ? value : "", value != nullptr ? std::strlen(value) : 0);
    } else if (type == eDT_Float) {
        SetFloat(*property, DoubleAttribute(element, "value"));
    } else if (type >= eDT_Short && type <= eDT_ULong) {
        // Values are read in base 10, so a missing or unreadable value gives 0, and "0x10" stops
        // after the "0".
        SetInteger(*property, value != nullptr ? std::strtoll(value, nullptr, 10) : 0);
    } else {
        // Vectors name their elements "v0", "v1", ...; matrices "v00", "v01", ... row by row.
        int const count = DoubleCount(type);
        // Matrix types take their side from the count: 4 gives 2, 9 gives 3 and any other count
        // gives 4. Vector types use side 0. For example, in a 3x3 matrix i = 5 gives row 1, column
        // 2, which is the attribute "v12".
        int const side = type >= eDT_Matrix2X2 ? (count == 4 ? 2 : count == 9 ? 3 : 4) : 0;
        double values[16] = {};
        char name[24];
        for (int i = 0; i < count; ++i) {
            if (side == 0) {
                std::snprintf(name, sizeof name, "v%d", i);
            } else {
                std::snprintf(name, sizeof name, "v%d%d", i / side, i % side);
            }
            values[i] = DoubleAttribute(element, name);
        }
        SetDoubles(*property, values, count);
    }
    return property;
}

// A node element; ok is false when it failed (the node holds what was read).
ConfigTreeNode* ReadNode(TiXmlElement const* element, int depth, bool& ok)
{
    char const* name = element->Attribute("name");
    ConfigTreeNode* node = new ConfigTreeNode(name != nullptr ? name : "");
    // An element without nodeType="childNode", or one at the depth bound, gets ok false; the loop
    // then never runs and an empty named node is returned.
    ok = AttributeIs(element, "nodeType", "childNode") && depth < ConfigFile::kMaxDepth;
    // Reading stops at the first property that fails. Items whose nodeType is neither value are
    // skipped.
    for (TiXmlElement const* item = element->FirstChildElement(); ok && item != nullptr;
         item = item->NextSiblingElement()) {
        if (AttributeIs(item, "nodeType", "nodeProperty")) {
            for (TiXmlElement const* field = item->FirstChildElement(); ok && field != nullptr;
                 field = field->NextSiblingElement()) {
                ConfigDataNode* property = ReadProperty(field);
                if (property == nullptr) {
                    ok = false;
                } else {
                    node->properties.push_back(property);
                }
            }
        } else if (AttributeIs(item, "nodeType", "childNode")) {
            // The child's own failure never reaches ok, so the parent still counts as read.
            bool childOk = true;
            node->AppendChild(ReadNode(item, depth + 1, childOk));  // a failed child stays
        }
    }
    return node;
}

}  // namespace

bool ConfigFile::loadFromXMLFile(char const* path)
{
    TiXmlDocument document;
    // An unreadable document returns false before the tree is touched.
    if (path == nullptr || !document.LoadFile(path)) {
        return false;
    }
    TiXmlElement const* root = document.RootElement();
    TiXmlElement const* first = root != nullptr ? root->FirstChildElement() : nullptr;
    // With no root element, or no element below it, the result is true and the tree is unchanged.
    if (first == nullptr) {
        return true;
    }
    bool ok = true;
    // The first top-level element becomes the root, and each later one is added after it by
    // appendTopLevel.
    ConfigTreeNode* node = ReadNode(first, 0, ok);
    if (!ok) {
        delete node;
        return false;
    }
    // The old tree is dropped only once a complete root is in hand.
    release();
    mRoot = node;
    for (TiXmlElement const* element = first->NextSiblingElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        node = ReadNode(element, 0, ok);
        // A failed later node is appended before the check, so release frees it together with the
        // rest of the tree.
        appendTopLevel(node);
        if (!ok) {
            release();
            return false;
        }
    }
    return true;
}
