/*
 * Applies the stored state name to the button when the step starts.
 */
#include "framework/app/SetButtonStateSeqItem.h"

#include "framework/app/Button.h"

namespace kafw {

void SetButtonStateSeqItem::Initialize()
{
    m_pButton->SetState(m_szState);
}

}  // namespace kafw
