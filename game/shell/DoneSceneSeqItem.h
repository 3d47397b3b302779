// A step that ends the current scene with an exit reason through the scene
// manager, and finishes in the frame it starts.
#pragma once

#include "framework/app/ExitReason.h"
#include "framework/app/SequencerItem.h"

#include <cstdint>

namespace game {

class DoneSceneSeqItem : public kafw::SequencerItem {
public:
    DoneSceneSeqItem(kafw::ExitReason::eExitReason reason, std::uint32_t id) : SequencerItem(id), m_Reason(reason) {}
    ~DoneSceneSeqItem() override;

    // DoneScene(reason) on the scene manager, if there is one.
    void Initialize() override;

    kafw::ExitReason::eExitReason m_Reason;
};

}  // namespace game
