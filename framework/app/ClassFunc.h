// Thunks that turn a member function into a plain function of a void* object,
// so that a step can hold the call without knowing the object's class. Each
// instance is made where it is used: ClassFunc<Scene, &Scene::Leave>. A
// virtual member is called through its slot, so overrides apply.
#pragma once

namespace kafw {

// object->M()
template <class C, void (C::*M)()>
void ClassFunc(void* object)
{
    (static_cast<C*>(object)->*M)();
}

// object->M(parameter)
template <class C, typename T, void (C::*M)(T)>
void ClassFuncWithParam(void* object, T parameter)
{
    (static_cast<C*>(object)->*M)(parameter);
}

// object->M(), for members that answer; const members too.
template <class C, bool (C::*M)()>
bool ClassReturnFunc(void* object)
{
    return (static_cast<C*>(object)->*M)();
}
template <class C, bool (C::*M)() const>
bool ClassReturnFunc(void* object)
{
    return (static_cast<C const*>(object)->*M)();
}

// object->M(parameter), for members that answer; const members too.
template <class C, typename T, bool (C::*M)(T)>
bool ClassReturnFuncWithParam(void* object, T parameter)
{
    return (static_cast<C*>(object)->*M)(parameter);
}
template <class C, typename T, bool (C::*M)(T) const>
bool ClassReturnFuncWithParam(void* object, T parameter)
{
    return (static_cast<C const*>(object)->*M)(parameter);
}

}  // namespace kafw
