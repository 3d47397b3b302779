/*
 * Wraps libjpeg so that a damaged, cut or oversized JPEG ends in false with a printed reason
 * instead of libjpeg's default exit. Each public call zeroes a state struct, points libjpeg's
 * error handler at it and runs Decode or Encode, which set a jump point before their first libjpeg
 * call; ErrorExit and LimitScans jump back there. The public call then reads results out of the
 * state, reports the message on failure and destroys the libjpeg object only when created is set.
 * Decoded pixels and encoded bytes stay in the state until handed to the caller or freed.
 */
#include "widget/Src/MediaCenter/JpegCodec.h"

#include "widget/Src/Image/BMPData.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>

namespace JpegCodec {

namespace {

// A progressive file can ask for endless scans; real pictures use a handful.
const int kMaxScans = 500;
// What libjpeg may allocate for one picture besides our own buffer.
const long kMaxLibraryBytes = 48L * 1024L * 1024L;

// libjpeg's error_exit must not return, so failures leave the codec calls by
// longjmp back into the function that set the jump. Everything those calls
// change lives in the caller's state object, never in that function's own
// locals, so nothing is left indeterminate after the jump.
struct ErrorManager {
    // Must stay the first member: libjpeg keeps only &pub, and ErrorExit and LimitScans cast that
    // pointer back to the whole ErrorManager.
    jpeg_error_mgr pub;
    // Set by setjmp in Decode or Encode, so a jump is only valid while one of them is running.
    std::jmp_buf jump;
    // Reason for the last failure; Report prints it, or a fallback while it is still empty.
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's error_exit, which would otherwise end the program: formats the reason into
// message and jumps back into Decode or Encode, which then return false.
[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    ErrorManager* const errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Receives libjpeg's warnings and trace messages and prints them; with error_exit replaced, fatal
// errors no longer pass through here.
void OutputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::printf("[MediaCenter] libjpeg: %s\n", text);
}

void InstallErrors(ErrorManager& errors)
{
    // Fills every handler with libjpeg's defaults first, so only the two replaced ones differ.
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = OutputMessage;
    errors.message[0] = '\0';
}

// Progress hook libjpeg calls while decoding; once input_scan_number passes kMaxScans it fails the
// decode the same way ErrorExit does, bounding the work one progressive file can demand.
void LimitScans(j_common_ptr cinfo)
{
    j_decompress_ptr const decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decoder->input_scan_number > kMaxScans) {
        ErrorManager* const errors = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

// Zeroed by the caller before use: pixels null and created false, so cleanup after an early
// failure frees nothing and destroys nothing that was never made.
struct DecodeState {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    std::uint8_t* pixels;
    bool created;
};

void Report(char const* what, ErrorManager const& errors)
{
    std::printf("[MediaCenter] %s: %s\n", what, errors.message[0] != '\0' ? errors.message : "unknown reason");
}

// Fails Decode for a limit the codec enforces itself, storing the reason without a jump.
bool Refuse(ErrorManager& errors, char const* why)
{
    std::snprintf(errors.message, sizeof errors.message, "%s", why);
    return false;
}

// Runs the decoder on state; false with state.errors.message set.
bool Decode(DecodeState* state, std::FILE* file, std::int32_t scaleDenom, bool headerOnly)
{
    // Returns 0 on this direct call; a longjmp from ErrorExit or LimitScans comes back here with
    // 1, and whatever was already made stays in state for the caller to release.
    if (setjmp(state->errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&state->cinfo);
    // Set right after creation, so a jump from any later call still leads the caller to destroy
    // the object.
    state->created = true;
    state->cinfo.mem->max_memory_to_use = kMaxLibraryBytes;
    state->progress.progress_monitor = LimitScans;
    state->cinfo.progress = &state->progress;
    jpeg_stdio_src(&state->cinfo, file);
    // TRUE makes a file that holds only tables and no image an error.
    jpeg_read_header(&state->cinfo, TRUE);
    if (headerOnly) {
        return true;
    }
    // Scale 1 / scaleDenom: with scaleDenom 4 a 1600 x 1200 picture comes out 400 x 300 once
    // jpeg_calc_output_dimensions has run.
    state->cinfo.scale_num = 1;
    state->cinfo.scale_denom = static_cast<unsigned>(scaleDenom);
    // Greyscale gallery pictures must not stop the program: ask for RGB.
    state->cinfo.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&state->cinfo);
    std::uint64_t const pixelCount =
        static_cast<std::uint64_t>(state->cinfo.output_width) * state->cinfo.output_height;
    // Checked against an RGBA copy at 4 bytes a pixel before anything is allocated: 400 x 300
    // gives 480000 bytes. A zero size is refused too.
    if (pixelCount == 0 || pixelCount * 4u > kMaxImageBytes) {
        return Refuse(state->errors, "picture larger than the store handles");
    }
    jpeg_start_decompress(&state->cinfo);
    // The buffer below assumes 3 bytes a pixel.
    if (state->cinfo.output_components != 3) {
        return Refuse(state->errors, "no RGB output for this colour space");
    }
    std::size_t const rowBytes = static_cast<std::size_t>(state->cinfo.output_width) * 3u;
    // Kept in state rather than a local, so pixels allocated before a later jump stay reachable
    // and DecodeRGB8 frees them.
    state->pixels = new (std::nothrow) std::uint8_t[rowBytes * state->cinfo.output_height];
    if (state->pixels == nullptr) {
        return Refuse(state->errors, "out of memory");
    }
    // One row per call; output_scanline advances each time, so with width 400 (rowBytes 1200) row
    // 2 starts at byte 2400.
    while (state->cinfo.output_scanline < state->cinfo.output_height) {
        JSAMPROW row = state->pixels + rowBytes * state->cinfo.output_scanline;
        jpeg_read_scanlines(&state->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&state->cinfo);
    return true;
}

struct EncodeState {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    unsigned char* bytes;
    unsigned long size;
    bool created;
};

bool Encode(EncodeState* state, std::uint8_t const* rgb, std::int32_t width, std::int32_t height)
{
    if (setjmp(state->errors.jump) != 0) {
        return false;
    }
    jpeg_create_compress(&state->cinfo);
    state->created = true;
    // libjpeg manages bytes and size as it writes; EncodeRGB8 copies them out and frees them
    // whatever the outcome.
    jpeg_mem_dest(&state->cinfo, &state->bytes, &state->size);
    state->cinfo.image_width = static_cast<JDIMENSION>(width);
    state->cinfo.image_height = static_cast<JDIMENSION>(height);
    state->cinfo.input_components = 3;
    // Must come before jpeg_set_defaults, which chooses its colour settings from in_color_space.
    state->cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state->cinfo);
    // TRUE forces baseline quantisation tables.
    jpeg_set_quality(&state->cinfo, 80, TRUE);
    jpeg_start_compress(&state->cinfo, TRUE);
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 3u;
    while (state->cinfo.next_scanline < state->cinfo.image_height) {
        // libjpeg takes non-const rows but only reads the input scanlines.
        JSAMPROW row = const_cast<std::uint8_t*>(rgb) + rowBytes * state->cinfo.next_scanline;
        jpeg_write_scanlines(&state->cinfo, &row, 1);
    }
    jpeg_finish_compress(&state->cinfo);
    return true;
}

}  // namespace

bool ReadSize(std::FILE* file, std::int32_t& width, std::int32_t& height)
{
    DecodeState state;
    // Zeroing gives created false and null pointers before any libjpeg call, which the cleanup
    // below relies on.
    std::memset(&state, 0, sizeof state);
    state.cinfo.err = &state.errors.pub;
    InstallErrors(state.errors);
    bool const read = Decode(&state, file, 1, true);
    if (read) {
        // The header's size, unscaled: header-only mode never computes output dimensions.
        width = static_cast<std::int32_t>(state.cinfo.image_width);
        height = static_cast<std::int32_t>(state.cinfo.image_height);
    } else {
        Report("JPEG header not read", state.errors);
    }
    if (state.created) {
        jpeg_destroy_decompress(&state.cinfo);
    }
    return read;
}

bool DecodeRGB8(std::FILE* file, std::int32_t scaleDenom, Picture& out)
{
    // Checked here because Decode converts the denominator to unsigned, where a negative value
    // would become huge.
    if (scaleDenom < 1) {
        std::printf("[MediaCenter] JPEG scale 1/%d refused\n", static_cast<int>(scaleDenom));
        return false;
    }
    DecodeState state;
    std::memset(&state, 0, sizeof state);
    state.cinfo.err = &state.errors.pub;
    InstallErrors(state.errors);
    bool const decoded = Decode(&state, file, scaleDenom, false);
    if (decoded) {
        // The Picture takes ownership of the buffer; on failure it is deleted below instead, and
        // it is null when never allocated.
        out.pixels.reset(state.pixels);
        out.width = static_cast<std::int32_t>(state.cinfo.output_width);
        out.height = static_cast<std::int32_t>(state.cinfo.output_height);
    } else {
        Report("JPEG not decoded", state.errors);
        delete[] state.pixels;
    }
    if (state.created) {
        jpeg_destroy_decompress(&state.cinfo);
    }
    return decoded;
}

bool EncodeRGB8(std::uint8_t const* rgb, std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out)
{
    // 65500 is the largest dimension libjpeg accepts; the bounds also keep width * 3 positive.
    if (rgb == nullptr || width <= 0 || height <= 0 || width > 65500 || height > 65500) {
        std::printf("[MediaCenter] JPEG of %d x %d not encoded\n", static_cast<int>(width), static_cast<int>(height));
        return false;
    }
    EncodeState state;
    std::memset(&state, 0, sizeof state);
    state.cinfo.err = &state.errors.pub;
    InstallErrors(state.errors);
    bool const encoded = Encode(&state, rgb, width, height);
    if (encoded) {
        out.assign(state.bytes, state.bytes + state.size);
    } else {
        Report("JPEG not encoded", state.errors);
    }
    if (state.created) {
        jpeg_destroy_compress(&state.cinfo);
    }
    // Freed whether or not encoding finished; it is still null if Encode failed before
    // jpeg_mem_dest.
    std::free(state.bytes);
    return encoded;
}

}  // namespace JpegCodec
