// Texture files (".tex") found along the texture folders and loaded into a
// texture whose OpenGL format follows the file: shared by the canvas and the
// texture brush.
#pragma once

#include <string>

namespace ka {
class GLTexture;
class TextureFile;
}  // namespace ka

namespace kafw {

// The full path of name + ".tex" in the texture folders; false (path empty)
// when it is not found or no path registry exists.
bool FindTextureFile(std::string const& name, std::string& path);

// Loads path into file; when it holds texels, the texture is freed, given the
// file's GL format (pixel formats 0 to 2: RGBA, 3: RGB, others: unchanged),
// allocated and filled at the file's size. False, texture untouched, when the
// file fails its checks.
bool LoadTextureImage(std::string const& path, ka::TextureFile& file, ka::GLTexture& texture);

}  // namespace kafw
