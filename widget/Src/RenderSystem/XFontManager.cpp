/*
 * Default construction and destruction; initialize does nothing.
 */
#include "widget/Src/RenderSystem/XFontManager.h"

XFontManager::XFontManager() = default;
XFontManager::~XFontManager() = default;

void XFontManager::initialize() {}
