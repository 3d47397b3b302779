/*
 * Keeps the node tree: each node links its children as a list through firstChild and nextSibling,
 * with parent pointing back up. Appending walks to the list's end, so children keep the order in
 * which they were added. Lookups return the first match by name. Destruction frees a whole subtree
 * and its properties from the top node down.
 */
#include "widget/Src/ConfigSystem/ConfigTreeNode.h"

ConfigTreeNode::~ConfigTreeNode()
{
    // Siblings one after another, so a long list costs no stack.
    for (ConfigTreeNode* child = firstChild; child != nullptr;) {
        // The next link is read before the delete, because deleting the child frees its memory;
        // each delete recurses into that child's own children.
        ConfigTreeNode* next = child->nextSibling;
        delete child;
        child = next;
    }
    for (ConfigDefine::ConfigDataNode* property : properties) {
        delete property;
    }
}

void ConfigTreeNode::AppendSibling(ConfigTreeNode*& head, ConfigTreeNode* node)
{
    // Clears any old link so a node brought from another list does not pull its former siblings in
    // with it.
    node->nextSibling = nullptr;
    // Walks the link fields rather than the nodes, so an empty list and a full one end the same
    // way, with the node written into the last null link.
    ConfigTreeNode** link = &head;
    while (*link != nullptr) {
        link = &(*link)->nextSibling;
    }
    *link = node;
}

void ConfigTreeNode::AppendChild(ConfigTreeNode* child)
{
    child->parent = this;
    AppendSibling(firstChild, child);
}

ConfigTreeNode* ConfigTreeNode::FindChild(std::string const& childName) const
{
    for (ConfigTreeNode* child = firstChild; child != nullptr; child = child->nextSibling) {
        // With duplicate names only the earliest child is returned.
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

ConfigDefine::ConfigDataNode const* ConfigTreeNode::FindProperty(std::string const& propertyName) const
{
    for (ConfigDefine::ConfigDataNode const* property : properties) {
        if (property->name == propertyName.c_str()) {
            return property;
        }
    }
    return nullptr;
}
