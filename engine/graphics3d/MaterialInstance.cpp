/*
 * Tracks the material records of one key that are in use, with a holder count for each, picks one
 * current record and sends its colours to GL. AddMaterial and RemoveMaterial keep the list, the
 * counts and the current pointer in step, while Apply and GetPriority only read the current
 * record. The texture is loaded only when the list goes from empty to one record, and it is freed
 * when the list empties again or the instance is destroyed.
 */
#include "engine/graphics3d/MaterialInstance.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/TextureFile.h"

#include <GLES/gl.h>

#include <algorithm>
#include <string>

namespace ka {

namespace {

// 8 << 16 is 8.0 in the 16.16 format GLfixed uses.
constexpr GLfixed kShininess = 8 << 16;

void SendMaterialColour(GLenum which, Material::Fixed const (&colour)[4])
{
    GLfixed values[4];
    for (int i = 0; i < 4; ++i) {
        // GetRaw yields the 16.16 bits, which glMaterialxv takes as GLfixed with no conversion.
        values[i] = colour[i].GetRaw();
    }
    glMaterialxv(GL_FRONT_AND_BACK, which, values);
}

}  // namespace

MaterialInstance::MaterialInstance() : m_Materials(), m_Texture(TextureFormat::eRGBA), m_pCurrent(nullptr)
{
}

MaterialInstance::~MaterialInstance()
{
    m_Texture.Free();
}

void MaterialInstance::AddMaterial(Material* material)
{
    if (material == nullptr) {
        return;
    }
    // Only a record added to an empty list sets the current record and the texture; later
    // additions change neither.
    if (m_Materials.empty()) {
        m_pCurrent = material;
        if (material->HasTexture()) {
            LoadTexture(material->m_szTextureName);
        }
    }
    // Records match by address, so two records with equal contents at different addresses get
    // separate entries.
    auto const found = std::find_if(m_Materials.begin(), m_Materials.end(),
                                    [material](MaterialEntry const& entry) { return entry.m_pMaterial == material; });
    if (found != m_Materials.end()) {
        ++found->m_uCount;
    } else {
        m_Materials.push_back(MaterialEntry{material, 1});
    }
}

bool MaterialInstance::RemoveMaterial(Material* material)
{
    auto const found = std::find_if(m_Materials.begin(), m_Materials.end(),
                                    [material](MaterialEntry const& entry) { return entry.m_pMaterial == material; });
    if (found == m_Materials.end()) {
        return false;
    }
    // The entry stays while other holders remain.
    if (--found->m_uCount > 0) {
        return true;
    }
    m_Materials.erase(found);
    // Removing a record that is not current leaves the current record and the texture as they
    // were.
    if (material != m_pCurrent) {
        return true;
    }
    if (!m_Materials.empty()) {
        // The earliest remaining entry becomes current, but no new texture is loaded for it.
        m_pCurrent = m_Materials.front().m_pMaterial;
        return true;
    }
    // Only the last holder of the last record frees the texture.
    m_Texture.Free();
    m_pCurrent = nullptr;
    return false;
}

void MaterialInstance::LoadTexture(char const* name)
{
    PathRegistry const* const registry = PathRegistry::sm_pInstance;
    std::string path;
    // A null name or a missing registry returns before any lookup; otherwise ".tex" is appended,
    // so "wall" is searched for as "wall.tex".
    if (name == nullptr || registry == nullptr ||
        !registry->FindFile(registry->m_TexturePaths, std::string(name) + ".tex", path)) {
        return;
    }
    TextureFile file;
    file.Load(path);
    // A load that yields no texels leaves m_Texture holding its old contents.
    if (file.GetTexels() != nullptr) {
        file.UpdateTexture(m_Texture);
    }
}

void MaterialInstance::Apply() const
{
    if (m_pCurrent == nullptr) {
        return;
    }
    Material const& material = *m_pCurrent;
    // The diffuse colour is also sent as the current colour, so drawing without lighting and
    // without per-vertex colours still uses it.
    glColor4x(material.m_Diffuse[0].GetRaw(), material.m_Diffuse[1].GetRaw(), material.m_Diffuse[2].GetRaw(),
              material.m_Diffuse[3].GetRaw());
    SendMaterialColour(GL_AMBIENT, material.m_Ambient);
    SendMaterialColour(GL_DIFFUSE, material.m_Diffuse);
    SendMaterialColour(GL_SPECULAR, material.m_Specular);
    SendMaterialColour(GL_EMISSION, material.m_Emissive);
    glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, kShininess);
}

std::uint32_t MaterialInstance::GetPriority() const
{
    if (m_pCurrent == nullptr) {
        return 0;
    }
    std::uint32_t priority = 0;
    if (m_pCurrent->m_bAlphaTest) {
        // Alpha test adds 4 to the base of 3 and a decal takes 2 off. For example, an alpha-tested
        // non-decal blended record gives 7, then 7 + 8 = 15.
        priority = m_pCurrent->m_bDecal ? 5 : 7;
    } else {
        priority = m_pCurrent->m_bDecal ? 1 : 3;
    }
    return m_pCurrent->m_bBlended ? priority + 8 : priority;
}

}  // namespace ka
