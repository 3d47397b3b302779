// A step that calls a function with an object once, in the frame it comes
// first, and finishes; the function is normally a thunk that calls one
// member of the object's class. The object must outlive the step.
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

class ClassFuncSeqItem : public SequencerItem {
public:
    typedef void (*Thunk)(void*);

    ClassFuncSeqItem() = default;
    ClassFuncSeqItem(Thunk func, void* object, std::uint32_t id) : SequencerItem(id), m_func(func), m_pObject(object)
    {
    }

    bool Update(std::uint32_t ms) override;

    Thunk m_func = nullptr;
    void* m_pObject = nullptr;
};

}  // namespace kafw
