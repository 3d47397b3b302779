// The 32 render functions, one per combination of features, indexed by mask,
// and the choice of one for a material. The model renderer owns one table.
#pragma once

#include "engine/core/NoCopy.h"
#include "engine/graphics3d/RenderFunction.h"

#include <cstdint>
#include <memory>

namespace ka {

class MaterialInstance;
struct Material;

class RenderFunctionTable : public NoCopy {
public:
    enum { kCount = 32 };

    // Creates all 32.
    RenderFunctionTable();
    ~RenderFunctionTable() override;

    // The render function whose mask is mask (below kCount), else null.
    RenderFunction* Get(std::uint32_t mask) const;

    // The mask that suits material: 1 textured, 2 alpha-tested or blended,
    // 4 decal, 8 lit, 16 vertex colours.
    static std::uint32_t GetMask(Material const& material);
    // The entry for materialInstance's current material; null without one.
    RenderFunction* DetermineRenderFunction(MaterialInstance const* materialInstance) const;

private:
    std::unique_ptr<RenderFunction> m_pFunctions[kCount];
};

}  // namespace ka
