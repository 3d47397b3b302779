/*
 * Destroys a step, running the base Terminate first if it is still active.
 */
#include "framework/app/SequencerItem.h"

namespace kafw {

SequencerItem::~SequencerItem()
{
    if (m_bActive) {
        m_bActive = false;
        SequencerItem::Terminate();
    }
}

}  // namespace kafw
