// Reading a GUI layout file into a grid.
#include "widget/Src/YGUI/YGUIGrid.h"

#include "widget/Src/YGUI/YGUIAnimation.h"
#include "widget/Src/YGUI/YGUIImage.h"
#include "widget/Src/YGUI/YGUIImageButton.h"
#include "widget/Src/YGUI/YGUILabel.h"
#include "widget/Src/YGUI/YGUILayoutFolders.h"
#include "widget/Src/YGUI/YGUIXmlValue.h"

#include <rapidxml.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

typedef rapidxml::xml_node<char> Node;

int IntAttribute(Node* node, char const* name, int defaultValue)
{
    // Reads the named attribute as an int through YGUIParseInt, with defaultValue as the fallback.
    return xml_get_value<int>(node, name, defaultValue, YGUIParseInt);
}

std::int32_t DecimalAttribute(Node* node, char const* name, double defaultValue)
{
    // Decimal attributes are parsed as double and converted with yguifx::FromDecimal, so defaults
    // are also written as decimals.
    return yguifx::FromDecimal(xml_get_value<double>(node, name, defaultValue, YGUIParseDecimal));
}

// Counts only direct children with this element name; deeper descendants are not counted.
int CountChildren(Node* node, char const* name)
{
    int count = 0;
    for (Node* child = node->first_node(name); child != nullptr; child = child->next_sibling(name)) {
        ++count;
    }
    return count;
}

bool IsElement(Node* node, char const* name)
{
    // Only element nodes can match, so text or other node kinds never do.
    return node->type() == rapidxml::node_element && std::strcmp(node->name(), name) == 0;
}

// One "AnimationSet"; null when it would hold no key frame to play.
YGUIAnimeSet* CreateAnimeSet(Node* setNode, int width, int height)
{
    // The table size is the smaller of KeyFrameNum and the key frames actually present. For
    // example, KeyFrameNum 5 with 3 KeyFrame children gives 3 slots, and KeyFrameNum 2 with 3
    // children gives 2 slots and drops the third.
    int const capacity = IntAttribute(setNode, "KeyFrameNum", 0);
    int const present = CountChildren(setNode, "KeyFrame");
    if (capacity <= 0 || present == 0) {
        std::printf("[YGUIGrid][CreateAnimationFromXml] set \"%s\" has KeyFrameNum %d and %d key frames\n",
                    YGUIXmlText(setNode, "Name").c_str(), capacity, present);
        return nullptr;
    }
    // Key frames beyond the capacity are not kept, so the table need not be larger
    // than what the file holds.
    std::unique_ptr<YGUIAnimeSet> set(new YGUIAnimeSet(capacity < present ? capacity : present));
    set->Initialize();
    set->mName = YGUIXmlText(setNode, "Name");
    // Key frames are added in file order. Width and height come from the enclosing animation
    // element and are copied into every frame.
    for (Node* key = setNode->first_node("KeyFrame"); key != nullptr; key = key->next_sibling("KeyFrame")) {
        std::unique_ptr<YGUIAnimeFrame> frame(new YGUIAnimeFrame);
        frame->mTime = DecimalAttribute(key, "Time", 0.0);
        frame->mX = IntAttribute(key, "x", 0);
        frame->mY = IntAttribute(key, "y", 0);
        frame->mAngle = DecimalAttribute(key, "Angle", 0.0);
        frame->mScaleX = DecimalAttribute(key, "ScaleX", 1.0);
        frame->mScaleY = DecimalAttribute(key, "ScaleY", 1.0);
        frame->mOpacity = DecimalAttribute(key, "Opacity", 1.0);
        frame->mWidth = width;
        frame->mHeight = height;
        // Once the table is full, AddKeyFrame refuses and the loop stops; the refused frame is
        // freed by its unique_ptr. On success the set owns the frame, which is why the pointer is
        // then released.
        if (!set->AddKeyFrame(frame.get())) {
            break;
        }
        frame.release();
    }
    return set.release();
}

}  // namespace

YGUIAnimation* YGUIGrid::CreateAnimationFromXml(rapidxml::xml_node<char>* node)
{
    // A null node, or a node without children, gives no animation.
    if (node == nullptr || node->first_node() == nullptr) {
        return nullptr;
    }
    int const width = IntAttribute(node, "Width", 0);
    int const height = IntAttribute(node, "Height", 0);
    int const capacity = IntAttribute(node, "AnimSetNum", 0);
    // An AnimSetNum of 0, which is also the default when the attribute is missing, means no
    // animation and writes no log line.
    if (capacity == 0) {
        return nullptr;
    }
    int const present = CountChildren(node, "AnimationSet");
    if (capacity < 0 || present == 0) {
        std::printf("[YGUIGrid][CreateAnimationFromXml] <%s> has AnimSetNum %d and %d animation sets: no animation\n",
                    node->name(), capacity, present);
        return nullptr;
    }
    // The table is sized to the smaller of AnimSetNum and the sets present; for example,
    // AnimSetNum 4 with 2 sets gives 2 slots.
    YGUIAnimation* animation = new YGUIAnimation(capacity < present ? capacity : present);
    animation->Initialize();
    for (Node* setNode = node->first_node("AnimationSet"); setNode != nullptr;
         setNode = setNode->next_sibling("AnimationSet")) {
        YGUIAnimeSet* set = CreateAnimeSet(setNode, width, height);
        // A single unusable set discards the whole animation, including the sets already added.
        if (set == nullptr) {
            // Controls read the sets they are given; a set without key frames
            // would be read past its end.
            std::printf("[YGUIGrid][CreateAnimationFromXml] <%s> gets no animation\n", node->name());
            DestroyAndDelete(animation);
            return nullptr;
        }
        // A set beyond the table's capacity is refused; it is destroyed here and any remaining
        // sets are skipped.
        if (!animation->AddAnimeSet(set)) {
            DestroyAndDelete(set);
            break;
        }
    }
    return animation;
}

void YGUIGrid::ReadControlsCommonAtribute(YGUIControl& control, rapidxml::xml_node<char>* node)
{
    // Missing Id and navigation attributes default to -1. FocusOnControlById treats -1 as the
    // default focus id, so a control left at -1 is found only when that default is -1 as well.
    control.mId = IntAttribute(node, "Id", -1);
    control.SetPosition(IntAttribute(node, "x", 0), IntAttribute(node, "y", 0));
    control.SetSize(IntAttribute(node, "Width", 0), IntAttribute(node, "Height", 0));
    control.mNavigation.mUp = IntAttribute(node, "NavUp", -1);
    control.mNavigation.mDown = IntAttribute(node, "NavDown", -1);
    control.mNavigation.mLeft = IntAttribute(node, "NavLeft", -1);
    control.mNavigation.mRight = IntAttribute(node, "NavRight", -1);
    control.mName = YGUIXmlText(node, "Name");
}

YGUIControl* YGUIGrid::CreateImageButtonFromXml(rapidxml::xml_node<char>* node)
{
    YGUIImageButton* button = new YGUIImageButton(*this);
    button->Initialize();
    ReadControlsCommonAtribute(*button, node);
    button->mFocusAnimeName = YGUIXmlText(node, "FocusAnimation");
    button->mFocusOffAnimeName = YGUIXmlText(node, "FocusOffAnimation");
    // An empty name finds no picture: the slot stays empty without a search.
    std::string const normal = YGUIXmlText(node, "NormalBackground");
    std::string const focus = YGUIXmlText(node, "SelectedBackground");
    std::string const disable = YGUIXmlText(node, "FocusBackground");
    // Each picture slot is filled only when its attribute names a picture, and always from the
    // texture folder.
    if (!normal.empty()) {
        button->SetNormalImage(normal, kYGUITextureFolder);
    }
    if (!focus.empty()) {
        button->SetFocusImage(focus, kYGUITextureFolder);
    }
    if (!disable.empty()) {
        button->SetDisableImage(disable, kYGUITextureFolder);
    }
    return button;
}

YGUIControl* YGUIGrid::CreateImageFromXml(rapidxml::xml_node<char>* node)
{
    YGUIImage* image = new YGUIImage(*this);
    image->Initialize();
    ReadControlsCommonAtribute(*image, node);
    std::string const picture = YGUIXmlText(node, "NormalBackground");
    if (!picture.empty()) {
        image->SetImage(picture);
    }
    std::string const role = YGUIXmlText(node, "Role");
    // Role keeps its default of 0 unless the attribute is present.
    if (!role.empty()) {
        image->mRole = YGUIParseInt(role.c_str());
    }
    return image;
}

YGUIControl* YGUIGrid::CreateLabelFromXml(rapidxml::xml_node<char>* node)
{
    YGUILabel* label = new YGUILabel(*this);
    label->Initialize();
    ReadControlsCommonAtribute(*label, node);
    label->mText = YGUIXmlText(node, "Content");
    return label;
}

YGUIControl* YGUIGrid::CreateTextButtonFromXml(rapidxml::xml_node<char>*)
{
    return nullptr;
}

void YGUIGrid::LoadFromXml(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open file " + path);
    }
    std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // rapidxml parses the text in place and needs a terminating zero.
    text.push_back('\0');

    // The nodes point into text, so text must outlive document.
    rapidxml::xml_document<char> document;
    document.parse<0>(text.data());

    // With parse flags 0, declarations and comments create no nodes, so the first node is the page
    // element.
    Node* page = document.first_node();
    if (page == nullptr) {
        std::printf("[YGUIGrid][LoadFromXml] %s holds no page\n", path.c_str());
        return;
    }
    // The page's own AnimationSet children become the page animation; the grid's position and size
    // are then read from the page attributes.
    SetAnimation(CreateAnimationFromXml(page));
    mX = IntAttribute(page, "x", 0);
    mY = IntAttribute(page, "y", 0);
    mWidth = IntAttribute(page, "Width", 0);
    mHeight = IntAttribute(page, "Height", 0);

    // Controls are created in file order, and that becomes their render and message order.
    for (Node* child = page->first_node(); child != nullptr; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element) {
            continue;
        }
        YGUIControl* control = nullptr;
        if (IsElement(child, "ImageButton")) {
            control = CreateImageButtonFromXml(child);
        } else if (IsElement(child, "Image")) {
            control = CreateImageFromXml(child);
        } else if (IsElement(child, "Label")) {
            control = CreateLabelFromXml(child);
        } else if (IsElement(child, "TextButton")) {
            control = CreateTextButtonFromXml(child);
        }
        // Elements with any other name, and TextButton elements, whose creator returns null, add
        // nothing.
        if (control == nullptr) {
            continue;
        }
        // Each control's animation is built from the AnimationSet children of its own element.
        control->SetAnimation(CreateAnimationFromXml(child));
        AddFrame(control);
    }
}
