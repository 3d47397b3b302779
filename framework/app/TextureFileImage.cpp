/*
 * Locates texture files through the path registry and copies a loaded file's texels into a GL
 * texture, choosing RGBA or RGB from the file's pixel format.
 */
#include "framework/app/TextureFileImage.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics3d/TextureFile.h"

namespace kafw {

bool FindTextureFile(std::string const& name, std::string& path)
{
    path.clear();
    ka::PathRegistry const* const registry = ka::PathRegistry::sm_pInstance;
    // The ".tex" extension is added here, so callers pass the bare name.
    return registry != nullptr && registry->FindFile(registry->m_TexturePaths, name + ".tex", path);
}

bool LoadTextureImage(std::string const& path, ka::TextureFile& file, ka::GLTexture& texture)
{
    file.Load(path);
    if (file.GetTexels() == nullptr) {
        return false;
    }
    // The texture is freed only after the file has loaded texels, so a failed load keeps the old
    // texture.
    texture.Free();
    switch (file.GetFormat()) {
    case ka::PixelFormat::eRGBA8888:
    case ka::PixelFormat::eRGBA4444:
    case ka::PixelFormat::eRGBA5551:
        texture.Initialize(ka::TextureFormat::eRGBA);
        break;
    case ka::PixelFormat::eRGB565:
        texture.Initialize(ka::TextureFormat::eRGB);
        break;
    default:
        break;
    }
    texture.Allocate();
    file.UpdateTexture(texture);
    return true;
}

}  // namespace kafw
