// Bitmap fonts of the OpenGL ES presentation path.
#pragma once

class XFontManager {
public:
    XFontManager();
    ~XFontManager();

    void initialize();
};
