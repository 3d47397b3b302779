// A step that calls a thunk (ClassFuncWithParam) with its object and a
// parameter once, in the frame it starts, and finishes. The parameter is
// stored by value (a std::string parameter is the step's own copy; a pointer
// parameter points at the caller's data). The object must outlive the step.
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

template <typename T>
class ClassFuncSeqItemWithParam : public SequencerItem {
public:
    typedef void (*Thunk)(void*, T);

    ClassFuncSeqItemWithParam() = default;
    ClassFuncSeqItemWithParam(Thunk func, void* object, T const& parameter, std::uint32_t id)
        : SequencerItem(id), m_func(func), m_pObject(object), m_param(parameter)
    {
    }

    bool Update(std::uint32_t) override
    {
        m_func(m_pObject, m_param);
        return false;
    }

    Thunk m_func = nullptr;
    void* m_pObject = nullptr;
    T m_param = T();
};

}  // namespace kafw
