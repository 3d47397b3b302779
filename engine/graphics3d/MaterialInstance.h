// The renderer's live form of one material key: every material record of that
// key in use, with holder counts, the texture of the first record added and
// the record whose colours, flags and texture are used (the current one).
// The records belong to their model and world files. Main thread only, with
// the GL context current.
#pragma once

#include "engine/core/NoCopy.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics3d/MaterialEntry.h"

#include <cstdint>
#include <vector>

namespace ka {

struct Material;

class MaterialInstance : public NoCopy {
public:
    // Empty list, an RGBA texture without a GL object, no current material.
    MaterialInstance();
    // Frees the texture.
    ~MaterialInstance() override;

    // One more holder of material. The first record added becomes current and
    // loads its texture, if it names one.
    void AddMaterial(Material* material);
    // One holder less. False when material was not in the list (nothing
    // changes) or when the list became empty (the texture is freed and there
    // is no current material); true otherwise. When the current record goes,
    // the first remaining one becomes current, keeping the texture.
    bool RemoveMaterial(Material* material);

    // Loads name + ".tex" from the registry's texture folders into the
    // texture; a name not found or a bad file leaves the texture unchanged.
    void LoadTexture(char const* name);

    // Sends the current material's colours to GL (current colour, ambient,
    // diffuse, specular, emission, shininess 8.0); nothing without one.
    void Apply() const;

    // Drawing order of the current material: 1 decal, 3 plain, 5 decal with
    // alpha test, 7 alpha test; 8 more when blended; 0 without a current one.
    std::uint32_t GetPriority() const;

    Material const* GetCurrentMaterial() const { return m_pCurrent; }
    std::vector<MaterialEntry> const& GetMaterials() const { return m_Materials; }
    GLTexture& GetTexture() { return m_Texture; }
    GLTexture const& GetTexture() const { return m_Texture; }

private:
    std::vector<MaterialEntry> m_Materials;  // in order of first addition
    GLTexture m_Texture;
    Material* m_pCurrent;
};

}  // namespace ka
