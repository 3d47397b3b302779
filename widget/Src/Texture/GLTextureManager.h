// Cache of OpenGL ES textures by file name, with reference counts.
#pragma once

class GLTextureManager {
public:
    GLTextureManager();
    ~GLTextureManager();
};
