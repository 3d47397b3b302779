// The store's picture routines: JPEG files in and out, TGA files in, and
// scaling and turning raw RGB8 / RGBA8 buffers. They keep no state.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/StdioStream.h"
#include "widget/Src/Image/ImageLoader.h"
#include "widget/Src/MediaCenter/JpegCodec.h"

#include "platform/AtomicFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Encoded size for a scale of num / den, rounded up as libjpeg rounds.
std::int32_t ScaledSize(std::int32_t size, std::int32_t num, std::int32_t den)
{
    // The product is formed in 64 bits before dividing, and adding den - 1 makes the division
    // round up: 101 at 1/2 gives (101 + 1) / 2 = 51, and 100 at 2/1 gives 200.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(size) * num + den - 1) / den);
}

// The two source rows (or columns) a target one blends and the second one's weight.
struct Sample {
    std::int32_t first;
    std::int32_t second;
    float weight;
};

// Maps a target index back to the source position target * step. The whole part picks the first
// row or column and the fraction becomes the weight. With step 2.5, target 3 lands at 7.5, so rows
// 7 and 8 blend half and half. In an 8-row source, row 8 does not exist, so second falls back to
// 7.
Sample SampleAt(std::int32_t target, float step, std::int32_t sourceSize)
{
    float const position = static_cast<float>(target) * step;
    std::int32_t first = static_cast<std::int32_t>(position);
    float const weight = position - static_cast<float>(first);
    // Rounding of large sizes must never reach past the last row or column.
    first = first < 0 ? 0 : (first >= sourceSize ? sourceSize - 1 : first);
    // When first is the last index, second equals it, so the blend reads a single row or column
    // whatever the weight is.
    return {first, first + 1 >= sourceSize ? sourceSize - 1 : first + 1, weight};
}

}  // namespace

// Only the header size is read, and the result of JpegCodec::ReadSize is passed back unchanged.
bool MediaCenter::GetJpgInfo(std::string const& path, std::int32_t& width, std::int32_t& height)
{
    StdioStream const stream(std::fopen(path.c_str(), "rb"));
    if (stream.get() == nullptr) {
        std::printf("[MediaCenter][GetJpgInfo] Extract jpg file failed. Cann't open file %s.\n", path.c_str());
        return false;
    }
    return JpegCodec::ReadSize(stream.get(), width, height);
}

// Hands back a packed RGB buffer of three bytes a pixel, at the size the codec decodes for
// scaleDenom. The buffer, width and height are assigned only on success.
bool MediaCenter::ExtractJpgToRGB8(std::string const& path, std::unique_ptr<std::uint8_t[]>& buffer,
                                   std::int32_t& width, std::int32_t& height, std::int32_t scaleDenom)
{
    StdioStream const stream(std::fopen(path.c_str(), "rb"));
    if (stream.get() == nullptr) {
        std::printf("[MediaCenter][ExtractJpgToRGB8] Extract jpg file failed. Cann't open file %s.\n", path.c_str());
        std::perror("[MediaCenter][ExtractJpgToRGB8] Problem :");
        return false;
    }
    JpegCodec::Picture picture;
    if (!JpegCodec::DecodeRGB8(stream.get(), scaleDenom, picture)) {
        std::printf("[MediaCenter][ExtractJpgToRGB8] Extract jpg file failed. Cann't decode file %s.\n",
                    path.c_str());
        return false;
    }
    // A denominator of 16 gets one more halving after decoding, done by keeping the pixel at each
    // even row and column. A 75 x 41 decode becomes 37 x 20, with target (x, y) copied from source
    // (2x, 2y).
    if (scaleDenom == 16) {
        std::puts("[MediaCenter][ExtractJpgToRGB8] ScaleRationDenom is 16. More Operation.");
        JpegCodec::Picture half;
        half.width = picture.width / 2;
        half.height = picture.height / 2;
        if (half.width == 0 || half.height == 0) {
            // A size without pixels would be read as a picture.
            std::printf("[MediaCenter][ExtractJpgToRGB8] %s too small for 1/16.\n", path.c_str());
            return false;
        }
        half.pixels.reset(new std::uint8_t[static_cast<std::size_t>(half.width) * half.height * 3u]);
        for (std::int32_t y = 0; y < half.height; ++y) {
            for (std::int32_t x = 0; x < half.width; ++x) {
                std::memcpy(&half.pixels[(static_cast<std::size_t>(y) * half.width + x) * 3u],
                            &picture.pixels[(static_cast<std::size_t>(2 * y) * picture.width + 2 * x) * 3u], 3);
            }
        }
        picture = std::move(half);
    }
    buffer = std::move(picture.pixels);
    width = picture.width;
    height = picture.height;
    return true;
}

// Runs the RGB8 extraction with the same scaleDenom, then widens each 3-byte pixel to 4 bytes with
// an opaque alpha. On failure the outputs are left untouched.
bool MediaCenter::ExtractJpgToRGBA8(std::string const& path, std::unique_ptr<std::uint8_t[]>& buffer,
                                    std::int32_t& width, std::int32_t& height, std::int32_t scaleDenom)
{
    std::unique_ptr<std::uint8_t[]> rgb;
    std::int32_t rgbWidth = 0;
    std::int32_t rgbHeight = 0;
    if (!ExtractJpgToRGB8(path, rgb, rgbWidth, rgbHeight, scaleDenom)) {
        return false;
    }
    std::size_t const pixels = static_cast<std::size_t>(rgbWidth) * rgbHeight;
    // An empty picture still gets a one-byte allocation, so a successful call hands back a
    // non-null buffer.
    std::unique_ptr<std::uint8_t[]> rgba(new std::uint8_t[pixels > 0 ? pixels * 4u : 1]);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Pixel i moves from byte 3i to byte 4i: pixel 2 copies rgb[6..8] to rgba[8..10], and
        // rgba[11] becomes 255.
        std::memcpy(&rgba[i * 4u], &rgb[i * 3u], 3);
        rgba[i * 4u + 3u] = 255;
    }
    buffer = std::move(rgba);
    width = rgbWidth;
    height = rgbHeight;
    return true;
}

// Scales the RGB8 buffer in memory, encodes it to JPEG bytes in memory, and only then opens the
// target, so an encoding failure touches no file.
bool MediaCenter::GenerateJpgFromRGB8(std::string const& path, std::uint8_t const* rgb, std::int32_t width,
                                      std::int32_t height, float scale)
{
    PV_ASSERT(scale == 0.5f || scale == 1.0f || scale == 2.0f);
    // libjpeg 6.2 encodes at one size only: the buffer is scaled first.
    std::int32_t const num = scale == 2.0f ? 2 : 1;
    std::int32_t const den = scale == 0.5f ? 2 : 1;
    std::int32_t outWidth = width;
    std::int32_t outHeight = height;
    std::unique_ptr<std::uint8_t[]> scaled;
    // Scale 0.5 maps to 1/2, 2 maps to 2/1, and 1 maps to 1/1, which skips this step, as does a
    // null buffer or a non-positive size. For example, 0.5 on 641 x 480 gives 321 x 240.
    if (num != den && rgb != nullptr && width > 0 && height > 0) {
        outWidth = ScaledSize(width, num, den);
        outHeight = ScaledSize(height, num, den);
        // Format 1 makes ScaleBuffer use 3 bytes a pixel; rgb now points into scaled, which lives
        // until the function returns.
        scaled = ScaleBuffer(outWidth, outHeight, 1, width, height, rgb);
        rgb = scaled.get();
    }
    std::vector<std::uint8_t> bytes;
    if (!JpegCodec::EncodeRGB8(rgb, outWidth, outHeight, bytes)) {
        return false;
    }
    // Replaced as a whole at close: a failed write leaves the old file.
    std::FILE* const file = fopenAtomic(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror("Problem :");
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        fabandonAtomic(file);
        std::printf("[MediaCenter] Generate jpg file %s failed to write.\n", path.c_str());
        return false;
    }
    if (fcloseAtomic(file) != 0) {
        std::printf("[MediaCenter] Generate jpg file %s failed to write.\n", path.c_str());
        return false;
    }
    std::printf("[MediaCenter] Generate POOL_NEW jpg file %s, with %d, height %d.\n", path.c_str(),
                static_cast<int>(outWidth), static_cast<int>(outHeight));
    return true;
}

// Converts only 24- and 32-bit pixels to RGBA8. The loader's data is released on every return,
// after the copy on success, so the returned buffer never points into it.
bool MediaCenter::ExtractTgaToRGBA8(std::string const& path, std::unique_ptr<std::uint8_t[]>& buffer,
                                    std::int32_t& width, std::int32_t& height)
{
    BMPData data;
    if (LoadTGAFile(path.c_str(), &data) != 0) {
        UnloadBMPData(&data);
        return false;
    }
    // The loader keeps 8- and 16-bit pixels as stored; only whole colours convert.
    if (data.bitsPerPixel != 24 && data.bitsPerPixel != 32) {
        std::printf("[MediaCenter][ExtractTgaToRGBA8] %s: %d bits per pixel are not converted\n", path.c_str(),
                    data.bitsPerPixel);
        UnloadBMPData(&data);
        return false;
    }
    std::size_t const pixels = static_cast<std::size_t>(data.width) * data.height;
    std::unique_ptr<std::uint8_t[]> rgba(new std::uint8_t[pixels * 4u]);
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* const out = &rgba[i * 4u];
        if (data.bitsPerPixel == 32) {
            std::uint8_t const* const in = data.data + i * 4u;  // A, R, G, B
            // ARGB becomes RGBA: input bytes {128, 10, 20, 30} become {10, 20, 30, 128}.
            out[0] = in[1];
            out[1] = in[2];
            out[2] = in[3];
            out[3] = in[0];
        } else {
            // A 24-bit file has 3-byte pixels (R, G, B): opaque.
            std::memcpy(out, data.data + i * 3u, 3);
            out[3] = 255;
        }
    }
    buffer = std::move(rgba);
    width = data.width;
    height = data.height;
    UnloadBMPData(&data);
    return true;
}

// Bilinear resampling into a new buffer of newWidth * newHeight pixels. Format 2 means 4 bytes a
// pixel and any other value means 3. An unchanged size is a plain copy.
std::unique_ptr<std::uint8_t[]> MediaCenter::ScaleBuffer(std::int32_t newWidth, std::int32_t newHeight,
                                                         std::int32_t format, std::int32_t oldWidth,
                                                         std::int32_t oldHeight, std::uint8_t const* src)
{
    PV_ASSERT(newWidth != 0 && newHeight != 0 && oldWidth != 0 && oldHeight != 0);
    PV_ASSERT(newWidth > 0 && newHeight > 0 && oldWidth > 0 && oldHeight > 0 && src);
    int const b = format == 2 ? 4 : 3;
    std::size_t const newRow = static_cast<std::size_t>(newWidth) * b;
    std::size_t const oldRow = static_cast<std::size_t>(oldWidth) * b;
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[newRow * newHeight]);
    if (newWidth == oldWidth && newHeight == oldHeight) {
        std::memcpy(out.get(), src, newRow * newHeight);
        return out;
    }
    // Each step is old size over new size, with target 0 aligned to source 0. Halving 640 to 320
    // gives sx = 2, so x = 5 reads column 10 at weight 0. Doubling 100 to 200 gives 0.5, so x = 3
    // blends columns 1 and 2 equally.
    float const sx = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(oldWidth));
    float const sy = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(oldHeight));
    for (std::int32_t y = 0; y < newHeight; ++y) {
        Sample const row = SampleAt(y, sy, oldHeight);
        std::int32_t const y0 = row.first;
        std::int32_t const y1 = row.second;
        float const wy = row.weight;
        for (std::int32_t x = 0; x < newWidth; ++x) {
            Sample const column = SampleAt(x, sx, oldWidth);
            std::int32_t const x0 = column.first;
            std::int32_t const x1 = column.second;
            float const wx = column.weight;
            std::uint8_t const* const p00 = src + y0 * oldRow + static_cast<std::size_t>(x0) * b;
            std::uint8_t const* const p10 = src + y0 * oldRow + static_cast<std::size_t>(x1) * b;
            std::uint8_t const* const p01 = src + y1 * oldRow + static_cast<std::size_t>(x0) * b;
            std::uint8_t const* const p11 = src + y1 * oldRow + static_cast<std::size_t>(x1) * b;
            std::uint8_t* const target = &out[y * newRow + static_cast<std::size_t>(x) * b];
            for (int c = 0; c < 3; ++c) {
                float const value = p00[c] * (1.0f - wx) * (1.0f - wy) + p10[c] * wx * (1.0f - wy) +
                                    p01[c] * (1.0f - wx) * wy + p11[c] * wx * wy;
                target[c] = static_cast<std::uint8_t>(value);
            }
            if (b == 4) {
                // Alpha is ANDed bit by bit instead of blended: 255 & 128 is 128, but 128 & 64 is
                // 0, so a pixel stays fully opaque only when all four sources are.
                target[3] = static_cast<std::uint8_t>(p00[3] & p10[3] & p01[3] & p11[3]);
            }
        }
    }
    return out;
}

// Writes each source pixel to its turned place in dst, which needs width * height * bytesPerPixel
// bytes of its own. outWidth and outHeight report the turned size.
void MediaCenter::RotateBuf(std::uint8_t* dst, std::uint8_t const* src, std::int32_t& outWidth,
                            std::int32_t& outHeight, std::int32_t width, std::int32_t height, std::int32_t angle,
                            std::int32_t bytesPerPixel)
{
    PV_ASSERT(dst && src);
    // Three bytes are copied a pixel at the least: a smaller step would overlap.
    PV_ASSERT(bytesPerPixel >= 3);
    // Offsets step by bytesPerPixel, but 4 bytes are copied for 4-byte pixels and 3 bytes for any
    // other size.
    std::size_t const copied = bytesPerPixel == 4 ? 4u : 3u;
    bool const quarter = angle == 90 || angle == -270 || angle == 270 || angle == -90;
    if (quarter) {
        outWidth = height;
        outHeight = width;
    } else if (angle == 180 || angle == -180) {
        outWidth = width;
        outHeight = height;
    } else {
        PV_ASSERT(0);
    }
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::int32_t column = 0;
            std::int32_t row = 0;
            // For a 3 x 2 source, 270 (or -90) sends (2, 0) to column 0, row 0. 90 (or -270) sends
            // (0, 0) to column 1, row 0 of the 2-wide result. 180 mirrors both axes.
            if (angle == 270 || angle == -90) {
                column = y;
                row = width - 1 - x;
            } else if (angle == 90 || angle == -270) {
                column = height - 1 - y;
                row = x;
            } else {
                column = width - 1 - x;
                row = height - 1 - y;
            }
            std::size_t const from = (static_cast<std::size_t>(y) * width + x) * bytesPerPixel;
            std::size_t const to = (static_cast<std::size_t>(row) * outWidth + column) * bytesPerPixel;
            std::memcpy(dst + to, src + from, copied);
        }
    }
}

// Cubic B-spline from truncated cubes with weights 1, -4, 6, -4 over 6: x = 0 gives 4/6, x = 1 or
// -1 gives 1/6, and x <= -2 gives 0. The (x - 2)^3 term is left out, so without the early return x
// = 3 would give -1/6.
float MediaCenter::KernelBSpline(float x)
{
    if (x > 2.0f) {
        return 0.0f;
    }
    auto p = [](float t) { return t > 0.0f ? t : 0.0f; };
    auto cube = [](float t) { return t * t * t; };
    return (cube(p(x + 2.0f)) - 4.0f * cube(p(x + 1.0f)) + 6.0f * cube(p(x)) - 4.0f * cube(p(x - 1.0f))) *
           0.16666667f;
}
