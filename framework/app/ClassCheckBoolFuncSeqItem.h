// A step that calls a test thunk (ClassReturnFunc) with its object once a
// frame, from the frame it starts in, until the test gives the wanted answer.
// The object must outlive the step.
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

class ClassCheckBoolFuncSeqItem : public SequencerItem {
public:
    typedef bool (*Thunk)(void*);

    ClassCheckBoolFuncSeqItem() = default;
    ClassCheckBoolFuncSeqItem(Thunk func, void* object, bool wanted, std::uint32_t id)
        : SequencerItem(id), m_func(func), m_pObject(object), m_bWanted(wanted)
    {
    }

    // Running while the test's answer differs from the wanted one.
    bool Update(std::uint32_t ms) override;

    Thunk m_func = nullptr;
    void* m_pObject = nullptr;
    bool m_bWanted = true;
};

}  // namespace kafw
