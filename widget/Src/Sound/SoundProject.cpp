/*
 * Reads a sound project file into a table of cues keyed by name hash, and looks cues up by name or
 * key. loadFromFile reads the whole file into a zero-terminated buffer, refuses too deep nesting
 * and parses it with rapidxml. It then walks the groups and cues below the root, giving each cue
 * its name, scaled volume, pan, flags and nodes. A cue enters the table only when its name is new
 * and all its nodes have a known type; the table owns the cues as raw pointers, which Clear
 * deletes.
 */
#include "widget/Src/Sound/SoundProject.h"

#include "widget/Src/Sound/SoundCue.h"
#include "widget/Src/Sound/SoundNodeLeaf.h"
#include "widget/Src/Sound/SoundNodeLoop.h"
#include "widget/Src/Sound/SoundNodeMixer.h"
#include "widget/Src/Sound/SoundNodeRandom.h"
#include "widget/Src/Sound/SoundText.h"
#include "widget/Src/YGUI/YGUIXmlValue.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

typedef rapidxml::xml_node<char> Node;

Node* FirstElement(Node* parent)
{
    Node* node = parent != nullptr ? parent->first_node() : nullptr;
    while (node != nullptr && node->type() != rapidxml::node_element) {
        node = node->next_sibling();
    }
    return node;
}

Node* NextElement(Node* node)
{
    do {
        node = node->next_sibling();
    } while (node != nullptr && node->type() != rapidxml::node_element);
    return node;
}

// The deepest nesting of elements, counted from the markup alone ("<x" opens,
// "</" and "/>" close); comments that hold "<" only count too high.
int MarkupNesting(std::vector<char> const& text)
{
    int depth = 0;
    int deepest = 0;
    // Stopping one short keeps text[i + 1] in range, and the trailing zero byte lets the last real
    // character be examined. For "<a><b/></a>" the depth goes 1, 2, 1, 0, so the result is 2.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        char const c = text[i];
        char const next = text[i + 1];
        if (c == '<' && next == '/') {
            --depth;
        } else if (c == '<' && next != '!' && next != '?') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '/' && next == '>') {
            --depth;
        }
    }
    return deepest;
}

std::int32_t Attribute(Node* element, char const* name, std::int32_t absent)
{
    return xml_get_value<std::int32_t>(element, name, absent, YGUIParseInt);
}

// The node of the type the element's "Name" names; null for an unknown one.
SoundNodeBase* CreateNode(Node* element, SoundCue& cue)
{
    std::string const type = SoundAttributeText(element, "Name");
    if (type == "Loop") {
        return new SoundNodeLoop(cue);
    }
    if (type == "Random") {
        return new SoundNodeRandom(cue);
    }
    if (type == "Wave") {
        return new SoundNodeWave(cue);
    }
    if (type == "Ogg") {
        return new SoundNodeOgg(cue);
    }
    if (type == "Mixer") {
        return new SoundNodeMixer(cue);
    }
    std::printf("Sound cue [%s] has a node of unknown type [%s] and is left out\n", cue.getName().c_str(),
                type.c_str());
    return nullptr;
}

// Creates every node of the cue, then loads them: a node's children may name
// any node of the same cue, itself included: the cap on the nodes one play
// passes ends a play through a ring. False for a node of unknown type.
bool ReadNodes(Node* cueElement, SoundCue& cue)
{
    std::vector<Node*> elements;
    for (Node* element = FirstElement(cueElement); element != nullptr; element = NextElement(element)) {
        SoundNodeBase* const node = CreateNode(element, cue);
        if (node == nullptr) {
            // The nodes added so far stay with the cue, which the caller then discards.
            return false;
        }
        cue.addSoundNode(node);
        elements.push_back(element);
    }
    cue.setFirstNode(cue.getNodeByIndex(Attribute(cueElement, "FirstNode", 0)));
    // Loading waits until every node exists, because load resolves child indices through
    // getNodeByIndex and a child may come later in the file. This relies on node index i being the
    // one made from elements[i].
    for (std::size_t i = 0; i < elements.size(); ++i) {
        cue.getNodeByIndex(static_cast<int>(i))->load(elements[i]);
    }
    return true;
}

}  // namespace

SoundProject::~SoundProject()
{
    Clear();
}

void SoundProject::Clear()
{
    for (auto& entry : mSoundCues) {
        delete entry.second;
    }
    mSoundCues.clear();
}

std::uint32_t SoundProject::HashName(std::string const& name)
{
    // Wraps mod 2^32: "ab" gives 97, then 97 x 31 + 98 = 3105.
    std::uint32_t hash = 0;
    for (char const* at = name.c_str(); *at != '\0'; ++at) {
        hash = hash * 31u + static_cast<unsigned char>(*at);
    }
    return hash;
}

SoundCue* SoundProject::getSoundCueByName(std::string const& name) const
{
    // Distinct names may share a hash, so every entry under the key is checked by its full name.
    auto const range = mSoundCues.equal_range(HashName(name));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->getName() == name) {
            return it->second;
        }
    }
    return nullptr;
}

std::string SoundProject::getSoundCueNameByHashValue(unsigned int hash) const
{
    auto const found = mSoundCues.find(hash);
    return found == mSoundCues.end() ? std::string() : found->second->getName();
}

void SoundProject::loadFromFile(std::string const& path)
{
    // Clearing first means a file that fails to open, nests too deeply or is malformed leaves an
    // empty table rather than the old cues.
    Clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open file " + path);
    }
    std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // rapidxml parses a zero-terminated buffer in place, so text must outlive document.
    text.push_back('\0');
    file.close();
    if (MarkupNesting(text) > kSoundProjectMaxNesting) {
        throw std::runtime_error("sound project nests too deeply: " + path);
    }

    rapidxml::xml_document<char> document;
    document.parse<0>(text.data());
    Node* const root = FirstElement(&document);
    for (Node* group = FirstElement(root); group != nullptr; group = NextElement(group)) {
        std::int32_t groupVolume = Attribute(group, "Volume", 100);
        // An absent group volume, or one outside 0..100, counts as 100.
        if (groupVolume < 0 || groupVolume > 100) {
            groupVolume = 100;
        }
        for (Node* element = FirstElement(group); element != nullptr; element = NextElement(element)) {
            // Held by unique_ptr so that a duplicate, or a cue that fails ReadNodes, is deleted.
            std::unique_ptr<SoundCue> cue(new SoundCue);
            cue->setName(SoundAttributeText(element, "Name"));
            if (getSoundCueByName(cue->getName()) != nullptr) {
                continue;  // the first cue of a name stays
            }
            // Widened to 64 bits so that a large attribute times the group volume cannot overflow.
            // Cue 80 in group 50 gives 40, and 300 in group 100 is clamped to 101.
            std::int64_t const volume = static_cast<std::int64_t>(Attribute(element, "Volume", 100)) * groupVolume / 100;
            cue->setVolume(static_cast<std::int32_t>(std::max<std::int64_t>(-1, std::min<std::int64_t>(volume, 101))));
            cue->setPan(Attribute(element, "Pan", 0));
            cue->setMusic(Attribute(element, "IsMusic", 0) != 0);
            cue->setWukSpeaking(Attribute(element, "IsWukSpeaking", 0) != 0);
            if (ReadNodes(element, *cue)) {
                std::uint32_t const key = HashName(cue->getName());
                mSoundCues.emplace(key, cue.release());
            }
        }
    }
}
