// A step that sets a button's state (its look) and finishes in the frame it
// starts. Neither the button nor the state name is owned: both must outlive
// the step (state names are normally literals such as "Active").
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

class Button;

class SetButtonStateSeqItem : public SequencerItem {
public:
    SetButtonStateSeqItem() = default;
    SetButtonStateSeqItem(Button* button, char const* state, std::uint32_t id)
        : SequencerItem(id), m_pButton(button), m_szState(state)
    {
    }

    void Initialize() override;

    Button* m_pButton = nullptr;
    char const* m_szState = "";
};

}  // namespace kafw
