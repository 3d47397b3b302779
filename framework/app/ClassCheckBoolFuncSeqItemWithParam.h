// A step that calls a test thunk (ClassReturnFuncWithParam) with its object
// and a parameter once a frame, from the frame it starts in, until the test
// gives the wanted answer. The parameter is stored by value; the object must
// outlive the step.
#pragma once

#include "framework/app/SequencerItem.h"

namespace kafw {

template <typename T>
class ClassCheckBoolFuncSeqItemWithParam : public SequencerItem {
public:
    typedef bool (*Thunk)(void*, T);

    ClassCheckBoolFuncSeqItemWithParam() = default;
    ClassCheckBoolFuncSeqItemWithParam(Thunk func, void* object, bool wanted, T const& parameter, std::uint32_t id)
        : SequencerItem(id), m_func(func), m_pObject(object), m_bWanted(wanted), m_param(parameter)
    {
    }

    // Running while the test's answer differs from the wanted one.
    bool Update(std::uint32_t) override { return m_func(m_pObject, m_param) != m_bWanted; }

    Thunk m_func = nullptr;
    void* m_pObject = nullptr;
    bool m_bWanted = true;
    T m_param = T();
};

}  // namespace kafw
