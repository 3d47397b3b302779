/*
 * Defines the manager's constructor and destructor, both defaulted, holding no state.
 */
#include "widget/Src/Texture/GLTextureManager.h"

GLTextureManager::GLTextureManager() = default;
GLTextureManager::~GLTextureManager() = default;
