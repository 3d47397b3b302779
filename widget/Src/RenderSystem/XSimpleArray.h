// Fixed-capacity array: a count, then TLength elements.
#pragma once

#include "widget/Src/Base/PvAssert.h"

#include <cstdint>

template <class T, int TLength>
class XSimpleArray {
public:
    XSimpleArray() : mNext(0), mData() {}

    void push_back(T const& value)
    {
        PV_ASSERT((mNext < TLength) && "XSimpleArray Out of Range\r\n");
        mData[mNext] = value;
        ++mNext;
    }
    void clear() { mNext = 0; }
    int size() const { return mNext; }
    // Positions past the count read as a value-initialised element.
    T const& operator[](int index) const
    {
        PV_ASSERT(index >= 0 && index < TLength);
        return mData[index];
    }
    T& operator[](int index)
    {
        PV_ASSERT(index >= 0 && index < TLength);
        return mData[index];
    }

private:
    std::int32_t mNext;
    T mData[TLength];
};
