// The engine's own run-time type records: one static TypeInfo per class,
// chained to its base class's record and reached through RTTIBase::GetTypeInfo.
// Classes are told apart by the djb2 hash of their unqualified names.
#pragma once

#include "engine/core/HashString.h"

#include <cstdint>

namespace ka {

// One class's record {name hash, base record, name}; constant-initialised, so
// every record is complete before any code runs, whatever the order of files.
struct TypeInfo {
    // The record of a class named name whose direct base has the record parent.
    constexpr TypeInfo(char const* name, TypeInfo const* parent)
        : m_uHash(HashString(name)), m_pParent(parent), m_szName(name)
    {
    }
    constexpr TypeInfo(std::uint32_t hash, TypeInfo const* parent, char const* name)
        : m_uHash(hash), m_pParent(parent), m_szName(name)
    {
    }

    // True when this record or one of its bases has target's hash.
    bool IsA(TypeInfo const& target) const;

    std::uint32_t m_uHash;   // HashString of the name; 0 for RTTIBase
    TypeInfo const* m_pParent;  // the direct base's record; null for RTTIBase
    char const* m_szName;    // the unqualified class name
};

// Root of the typed classes. Its record has hash 0, so every object passes a
// test against it. Not deleted through this base (its destructor is protected).
class RTTIBase {
public:
    static const TypeInfo typeInfo;

    virtual TypeInfo const* GetTypeInfo() const;

protected:
    RTTIBase() = default;
    RTTIBase(RTTIBase const&) = default;
    RTTIBase& operator=(RTTIBase const&) = default;
    ~RTTIBase() = default;
};

// object as a T* when its class is T or derives from T, else null (also for a
// null object). T needs a static typeInfo.
template <typename T>
T* dynamic_downcast(RTTIBase* object)
{
    if (object == nullptr || !object->GetTypeInfo()->IsA(T::typeInfo)) {
        return nullptr;
    }
    return static_cast<T*>(object);
}

}  // namespace ka

// In the public part of a class derived from RTTIBase: its record and the
// override that returns it. Leaves the access at public.
#define KA_DECLARE_TYPE_INFO()                 \
public:                                        \
    static const ::ka::TypeInfo typeInfo;      \
    ::ka::TypeInfo const* GetTypeInfo() const override { return &typeInfo; }

// In the class's source file, inside the class's namespace: the record named
// after the unqualified class, chained to Base's record.
#define KA_DEFINE_TYPE_INFO(Class, Base) const ::ka::TypeInfo Class::typeInfo(#Class, &Base::typeInfo)
