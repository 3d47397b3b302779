/*
 * Fills the 32-entry table at construction with one GpuRenderFunction per feature combination,
 * each stored at its own mask. An entry is chosen by turning a material's flags into that same
 * mask.
 */
#include "engine/graphics3d/RenderFunctionTable.h"

#include "engine/graphics3d/GpuRenderFunction.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialInstance.h"

namespace ka {

RenderFunctionTable::RenderFunctionTable()
{
// The macro expands once for each combination that KA_RENDER_FUNCTION_COMBINATIONS lists, creating
// that instance at the index its kMask gives.
#define KA_MAKE_RENDER_FUNCTION(n, t, b, c, d) \
    m_pFunctions[GpuRenderFunction<n, t, b, c, d>::kMask].reset(new GpuRenderFunction<n, t, b, c, d>());
    KA_RENDER_FUNCTION_COMBINATIONS(KA_MAKE_RENDER_FUNCTION)
#undef KA_MAKE_RENDER_FUNCTION
}

RenderFunctionTable::~RenderFunctionTable() = default;

RenderFunction* RenderFunctionTable::Get(std::uint32_t mask) const
{
    return mask < kCount ? m_pFunctions[mask].get() : nullptr;
}

std::uint32_t RenderFunctionTable::GetMask(Material const& material)
{
    // Each flag adds its own bit, so a textured, lit material gives 1 + 8 = 9.
    std::uint32_t mask = 0;
    if (material.HasTexture()) {
        mask += 1;
    }
    if (material.m_bAlphaTest || material.m_bBlended) {
        mask += 2;
    }
    if (material.m_bDecal) {
        mask += 4;
    }
    if (material.m_bLit) {
        mask += 8;
    }
    if (material.m_bVertexColours) {
        mask += 16;
    }
    return mask;
}

RenderFunction* RenderFunctionTable::DetermineRenderFunction(MaterialInstance const* materialInstance) const
{
    if (materialInstance == nullptr || materialInstance->GetCurrentMaterial() == nullptr) {
        return nullptr;
    }
    return Get(GetMask(*materialInstance->GetCurrentMaterial()));
}

}  // namespace ka
