/*
 * Runs one play of a cue through its node graph and wires each node's child slots from XML. play
 * resets the file-scope count and flag, then parses the entry node. The base parse hands each
 * non-null slot to parseChild, which counts the visit before the child's own parse, so one count
 * covers the whole play. load fills the slots before doLoad, so a subclass sees the final slot
 * count.
 */
#include "widget/Src/Sound/SoundNodeBase.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Sound/SoundCue.h"
#include "widget/Src/Sound/SoundText.h"
#include "widget/Src/YGUI/YGUIXmlValue.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <cstdio>

namespace {

// Nodes passed by the play under way, and whether it said it stopped (one thread).
int gPlayVisits = 0;
bool gPlayCut = false;

}  // namespace

SoundNodeBase::SoundNodeBase(SoundCue& cue, int slots) : mChildNodes(static_cast<std::size_t>(slots), nullptr), mSoundCue(cue)
{
}

SoundNodeBase::~SoundNodeBase() = default;

void SoundNodeBase::parse(SoundParams& params)
{
    for (SoundNodeBase* child : mChildNodes) {
        if (child != nullptr) {
            parseChild(*child, params);
        }
    }
}

void SoundNodeBase::play(SoundNodeBase& first, SoundParams& params)
{
    // The entry node is visit one, so under the cap of 256 a play parses at most 256 nodes.
    gPlayVisits = 1;
    gPlayCut = false;
    first.parse(params);
}

void SoundNodeBase::parseChild(SoundNodeBase& node, SoundParams& params)
{
    if (gPlayVisits >= kSoundNodeMaxVisits) {
        if (!gPlayCut) {
            gPlayCut = true;
            std::printf("Sound cue [%s] passes more than %d nodes in one play; the rest is skipped\n",
                        mSoundCue.getName().c_str(), kSoundNodeMaxVisits);
        }
        return;
    }
    ++gPlayVisits;
    node.parse(params);
}

std::string const& SoundNodeBase::getFileName() const
{
    static std::string const none;
    return none;
}

SoundNodeBase* SoundNodeBase::getChild(int index) const
{
    PV_ASSERT(index >= 0 && index < getNumChild());
    return mChildNodes[static_cast<std::size_t>(index)];
}

void SoundNodeBase::setChild(int index, SoundNodeBase* node)
{
    PV_ASSERT(index >= 0 && index < getNumChild());
    mChildNodes[static_cast<std::size_t>(index)] = node;
}

void SoundNodeBase::load(rapidxml::xml_node<char>* element)
{
    std::string const children = SoundAttributeText(element, "Children", kSoundNodeChildrenMaxChars);
    std::size_t const separators = static_cast<std::size_t>(std::count(children.begin(), children.end(), ';'));
    // The number of ";" sets the slot count: "0;2;" gives two slots holding nodes 0 and 2, while
    // "0;2" gives one slot and drops the 2. With no ";" the constructor's count stays.
    if (separators > 0) {
        mChildNodes.resize(separators, nullptr);
    }
    std::vector<std::string> const tokens = SplitSoundList(children);
    for (std::size_t slot = 0; slot < mChildNodes.size(); ++slot) {
        mChildNodes[slot] =
            slot < tokens.size() ? mSoundCue.getNodeByIndex(YGUIParseInt(tokens[slot].c_str())) : nullptr;
    }
    doLoad(element);
}
