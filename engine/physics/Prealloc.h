// A stack of blocks allocated up front, each the storage of one T, so that
// taking and giving back a block allocates nothing. Blocks handed out are the
// taker's until given back; the stock frees only the blocks it holds.
#pragma once

#include "engine/core/NoCopy.h"

#include <cstddef>
#include <vector>

namespace ka {

template <typename T>
class Prealloc : public NoCopy {
public:
    // count blocks in allocation order: the block allocated last is taken first.
    explicit Prealloc(std::size_t count)
    {
        m_Blocks.reserve(count);
        Grow(count);
    }

    ~Prealloc() override
    {
        for (T* block : m_Blocks) {
            delete[] block;
        }
    }

    // The last block, or null when none is left.
    T* Take()
    {
        if (m_Blocks.empty()) {
            return nullptr;
        }
        T* const block = m_Blocks.back();
        m_Blocks.pop_back();
        return block;
    }

    // Takes back a block of this stock (or one made by Grow); null is ignored.
    void Give(T* block)
    {
        if (block != nullptr) {
            m_Blocks.push_back(block);
        }
    }

    // Allocates count more blocks onto the stack.
    void Grow(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            m_Blocks.push_back(new T[1]());
        }
    }

    // Blocks held now, not counting those handed out.
    std::size_t GetCount() const { return m_Blocks.size(); }

private:
    std::vector<T*> m_Blocks;  // owned: freed with array deletion
};

}  // namespace ka
