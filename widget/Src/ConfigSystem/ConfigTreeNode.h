// One node of a configuration tree: a name, typed properties in file order
// and child nodes. A node owns its properties and its children.
#pragma once

#include "widget/Src/ConfigSystem/ConfigDefine.h"

#include <string>
#include <vector>

class ConfigTreeNode {
public:
    explicit ConfigTreeNode(std::string const& name) : name(name) {}
    // Deletes the children (and theirs), then the properties.
    ~ConfigTreeNode();
    ConfigTreeNode(ConfigTreeNode const&) = delete;
    ConfigTreeNode& operator=(ConfigTreeNode const&) = delete;

    void AppendChild(ConfigTreeNode* child);
    // Puts node at the end of the sibling list that starts at head.
    static void AppendSibling(ConfigTreeNode*& head, ConfigTreeNode* node);
    ConfigTreeNode* FindChild(std::string const& childName) const;
    ConfigDefine::ConfigDataNode const* FindProperty(std::string const& propertyName) const;

    std::string name;
    std::vector<ConfigDefine::ConfigDataNode*> properties;
    ConfigTreeNode* parent = nullptr;
    ConfigTreeNode* firstChild = nullptr;
    ConfigTreeNode* nextSibling = nullptr;
};
