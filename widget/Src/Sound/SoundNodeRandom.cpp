/*
 * Picks one child slot per play. Choose draws from the shared random sequence, scales the seed's
 * top 16 bits to a slot index, and draws again while that index equals the last one. parse redraws
 * over null slots before passing the play on.
 */
#include "widget/Src/Sound/SoundNodeRandom.h"

#include "widget/Src/Sound/SoundRandom.h"
#include "widget/Src/Sound/SoundText.h"
#include "widget/Src/YGUI/YGUIXmlValue.h"

#include <algorithm>

std::int32_t SoundNodeRandom::Choose(std::size_t count)
{
    std::int32_t index;
    do {
        std::uint32_t const seed = gStepRandomSeed();
        // With count 2, a seed >> 16 of 40000 gives 40000 / 65536 x 2 = 1.22, truncated to slot 1;
        // a last index of -1 accepts the first draw.
        index = static_cast<std::int32_t>(static_cast<float>(seed >> 16) * (1.0f / 65536.0f) *
                                              static_cast<float>(count) +
                                          0.0f);
    } while (index == mLastIndex);
    mLastIndex = index;
    return index;
}

void SoundNodeRandom::parse(SoundParams& params)
{
    std::size_t const count = std::min(mWeights.size(), mChildNodes.size());
    std::size_t const filled =
        static_cast<std::size_t>(std::count_if(mChildNodes.begin(), mChildNodes.begin() + static_cast<long>(count),
                                               [](SoundNodeBase* node) { return node != nullptr; }));
    if (filled == 0) {
        return;
    }
    if (count == 1) {
        // A second draw could never differ from the first.
        mLastIndex = 0;
        parseChild(*mChildNodes[0], params);
        return;
    }
    // Drawing again for a null slot is the same as choosing afresh: it can
    // never fall on the slot just drawn.
    SoundNodeBase* chosen;
    do {
        chosen = mChildNodes[static_cast<std::size_t>(Choose(count))];
    } while (chosen == nullptr);
    parseChild(*chosen, params);
}

void SoundNodeRandom::doLoad(rapidxml::xml_node<char>* element)
{
    std::vector<std::string> const tokens =
        SplitSoundList(SoundAttributeText(element, "Weights", kSoundNodeWeightsMaxChars));
    // One weight per slot, defaulting to 1.0; tokens past the slot count are ignored.
    mWeights.assign(mChildNodes.size(), 1.0f);
    for (std::size_t i = 0; i < mWeights.size() && i < tokens.size(); ++i) {
        mWeights[i] = static_cast<float>(YGUIParseDecimal(tokens[i].c_str()));
    }
}
