// A software drawing surface of 32-bit pixels: images drawn into it in any of
// the four quarter-turn orientations, RGBA8888 alpha-blended and RGB888 opaque.
// This class stores bytes R, G, B, A; the platform layers (QM/KvCanvasLayer)
// store B, G, R, A. It does not present itself: a CanvasRender does that.
#pragma once

#include <cstdint>
#include <string>

class CanvasLayer {
public:
    CanvasLayer();
    virtual ~CanvasLayer();
    CanvasLayer(CanvasLayer const&) = delete;
    CanvasLayer& operator=(CanvasLayer const&) = delete;

    // Stores the rectangle and allocates width x height x 4 bytes (not cleared).
    virtual void Initialize(int x, int y, int width, int height);
    virtual void InitFont() {}
    // Frees the buffer; width and height become 0.
    virtual void Destroy();
    virtual void Clear();
    virtual void SetVisible(int visible) { mVisible = visible; }
    // Source rows are packed: RGBA8888 is R, G, B, A; RGB888 is R, G, B.
    // alpha in [0, 1] scales every source pixel's own alpha; orientation is the
    // GUI's 0 .. 3 (other values act as 1).
    virtual void Draw_Image_RGBA8888(int x, int y, int w, int h, std::uint8_t const* data, int srcWidth,
                                     int srcHeight, float alpha, int orientation);
    virtual void Draw_Image_RGBA8888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                                     int srcWidth, int srcHeight, float alpha, int orientation);
    virtual void Draw_Image_RGB888(int x, int y, std::uint8_t const* data, int width, int height, int orientation);
    virtual void Draw_Image_RGB888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                                   int srcWidth, int srcHeight, int orientation);
    // No layer draws 16-bit pictures: nothing happens.
    virtual void Draw_Image_RGB565(int x, int y, std::uint8_t const* data, int width, int height, int orientation);
    virtual void DrawString(int x, int y, std::string const& text, int orientation);
    // Weights the colours of a rectangle's pixels by their own alpha; the colour
    // and alpha arguments have no effect.
    virtual void Draw_Image_WithColor(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                      float alpha, int orientation);

    void setPosition(int x, int y)
    {
        mX = x;
        mY = y;
    }
    int GetPosX() const { return mX; }
    int GetPosY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    std::uint8_t* GetBuffer() const { return mBuffer; }
    int GetVisible() const { return mVisible; }

protected:
    void AllocateBuffer(bool cleared);
    void FreeBuffer();

    std::uint8_t* mBuffer;  // width x height x 4 bytes, owned
    int mX;
    int mY;
    int mWidth;
    int mHeight;
    int mVisible;
};
