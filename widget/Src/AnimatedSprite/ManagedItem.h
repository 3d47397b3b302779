// An item of a Manager: a name and the count of its users.
#pragma once

#include <cstdint>
#include <string>

class ManagedItem {
public:
    ManagedItem() : mRefCount(0), mName() {}
    explicit ManagedItem(std::string name) : mRefCount(0), mName(std::move(name)) {}
    virtual ~ManagedItem() {}

    std::uint32_t mRefCount;
    std::string mName;
};
