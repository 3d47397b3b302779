// widgetres: stages the voice recorder's package folder at build time.
//   widgetres RES_DIR PICTURES_TXT LIBPAVLET OUT_DIR
// Copies the authored text resources of RES_DIR (the configuration, the
// sound project and the GUI layouts) into OUT_DIR/res, draws the pictures
// that PICTURES_TXT describes as stored UDI files into
// OUT_DIR/res/UI/UITexture, makes a PCM WAVE tone for every wave file the
// sound project names (voice prompts 1.5 s, button sounds 0.2 s) and copies
// the library beside them. Nothing it writes is committed.
#include "tests/support/ImageFileWriter.h"
#include "tests/support/WaveWriter.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stages the recorder's package folder. It first deletes OUT_DIR entirely, then copies the
// configuration, the sound project, the library and every top-level .xml page. It draws each
// picture line of PICTURES_TXT as an A8R8G8B8 image wrapped in a UDI file, and writes one tone for
// each .wav name found in the source sound project. Every step feeds a single ok flag through &&,
// so after the first failure no further file is written, although the loops still run. The tool
// then exits 1 and leaves the folder partial.
typedef std::vector<std::uint8_t> Bytes;

// True only if the file opened and every byte was written; no directory is created here, so
// callers make the folders first.
bool WriteBytes(fs::path const& path, Bytes const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that cannot be opened yields an empty string, so a missing sound project makes no tones
// rather than an error.
std::string ReadText(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One non-comment line of the pictures file. rgb keeps RRGGBB in its low 24 bits, and an unknown
// look draws a flat, opaque box.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::uint32_t rgb = 0;
    std::string look;
};

// Scales the three low bytes separately and clamps each at 255; the top byte is dropped. Example:
// 0x4080C0 at 150 gives 0x60C0FF, because 192 * 150 / 100 = 288 is clamped to 255.
std::uint32_t Shade(std::uint32_t rgb, int percent)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int channel = static_cast<int>((rgb >> shift) & 0xFFu) * percent / 100;
        channel = channel > 255 ? 255 : channel;
        out |= static_cast<std::uint32_t>(channel) << shift;
    }
    return out;
}

// A8R8G8B8 pixels, rows from the top.
Bytes Draw(Picture const& picture)
{
    Bytes pixels;
    double const cx = (picture.width - 1) / 2.0;
    double const cy = (picture.height - 1) / 2.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Distance in pixels to the nearest border, 0 on the outermost ring; the border looks
            // below test it.
            int const edge = std::min(std::min(x, y), std::min(picture.width - 1 - x, picture.height - 1 - y));
            std::uint32_t rgb = picture.rgb;
            std::uint32_t alpha = 255;
            // A disc of radius min(cx, cy) + 0.5, transparent outside. For 16 x 16, cx is 7.5 and
            // the radius 8.0, so corner (0, 0), about 10.6 away, is cleared.
            if (picture.look == "dot") {
                double const r = std::hypot(x - cx, y - cy);
                alpha = r <= std::min(cx, cy) + 0.5 ? 255 : 0;
            } else if (picture.look == "button") {
                rgb = edge < 2 ? Shade(picture.rgb, 60) : (y < picture.height / 2 ? Shade(picture.rgb, 115) : rgb);
            } else if (picture.look == "panel") {
                rgb = edge < 3 ? Shade(picture.rgb, 150) : rgb;
            } else if (picture.look == "text") {
                // Dark grey lines fill rows whose y / 6 is 1 modulo 3 (9 to 11, 24 to 29 and so
                // on) and stay 12 pixels from the sides. Each row ends a further (y * 7) % 40
                // pixels short, so the line ends vary.
                bool const line = y > 8 && y < picture.height - 8 && (y / 6) % 3 == 1 && x > 12 &&
                                  x < picture.width - 12 - (y * 7) % 40;
                rgb = edge < 2 ? Shade(picture.rgb, 70) : (line ? 0x303030u : rgb);
            }
            pixels.push_back(static_cast<std::uint8_t>(alpha));
            pixels.push_back(static_cast<std::uint8_t>(rgb >> 16));
            pixels.push_back(static_cast<std::uint8_t>(rgb >> 8));
            pixels.push_back(static_cast<std::uint8_t>(rgb));
        }
    }
    return pixels;
}

Bytes StoredUdi(Picture const& picture)
{
    testsupport::UdiFixture udi;
    // ReadPictures limits both sizes to 1024, so these 16-bit casts keep the value.
    udi.width = static_cast<std::uint16_t>(picture.width);
    udi.height = static_cast<std::uint16_t>(picture.height);
    udi.pixelFormat = 0;  // A8R8G8B8
    udi.pixels = Draw(picture);
    return testsupport::UdiFileBytes(udi);
}

// 16 kHz, 16-bit mono: a tone of the name's own pitch that fades in and out.
Bytes Tone(std::string const& name, std::uint32_t msecs)
{
    // A multiply-by-33 hash of the name gives each name a repeatable pitch from 300 to 899 Hz.
    std::uint32_t hash = 5381;
    for (unsigned char c : name) {
        hash = hash * 33u + c;
    }
    double const hz = 300.0 + hash % 600u;
    std::uint32_t const rate = 16000;
    // 1500 ms gives 24000 samples and 200 ms gives 3200.
    std::uint32_t const count = msecs * rate / 1000u;
    // 320 samples: a 20 ms linear fade-in at the start and fade-out at the end.
    std::uint32_t const ramp = rate / 50u;
    std::vector<std::int16_t> samples;
    for (std::uint32_t i = 0; i < count; ++i) {
        double envelope = 1.0;
        if (i < ramp) {
            envelope = static_cast<double>(i) / ramp;
        } else if (count - i < ramp) {
            envelope = static_cast<double>(count - i) / ramp;
        }
        samples.push_back(static_cast<std::int16_t>(std::lround(8000.0 * envelope * std::sin(2.0 * 3.14159265358979 * hz * i / rate))));
    }
    return testsupport::PcmWave(samples, rate);
}

// Skips blank lines and lines starting with '#', and ignores fields after the fifth. Line numbers
// in messages count skipped lines too. A bad line returns false and keeps the pictures read so
// far, but main then writes none of them.
bool ReadPictures(fs::path const& path, std::vector<Picture>& pictures)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "widgetres: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Picture picture;
        std::string colour;
        if (!(fields >> picture.name >> picture.width >> picture.height >> colour >> picture.look) ||
            picture.width <= 0 || picture.height <= 0 || picture.width > 1024 || picture.height > 1024) {
            std::cerr << path.string() << ":" << number << ": expected NAME WIDTH HEIGHT RRGGBB LOOK\n";
            return false;
        }
        picture.rgb = static_cast<std::uint32_t>(std::stoul(colour, nullptr, 16));
        pictures.push_back(picture);
    }
    return true;
}

// Parent folders are made first because main removed OUT_DIR. Failure is judged by copy_file's
// result alone, which also fails when the folder could not be made. Existing targets are
// overwritten.
bool CopyInto(fs::path const& from, fs::path const& to)
{
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::cerr << "widgetres: cannot copy " << from << " to " << to << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: widgetres RES_DIR PICTURES_TXT LIBPAVLET OUT_DIR\n";
        return 2;
    }
    fs::path const source = argv[1];
    fs::path const out = argv[4];
    fs::path const res = out / "res";
    std::error_code error;
    // Clears earlier output so no stale file survives; a missing folder is not an error.
    fs::remove_all(out, error);

    // The library lands at OUT_DIR's top, beside res, under its own file name.
    bool ok = CopyInto(source / "CamCfg.xml", res / "CamCfg.xml") &&
              CopyInto(source / "Sound/Pavlet.soundproject", res / "Sound/Pavlet.soundproject") &&
              CopyInto(argv[3], out / fs::path(argv[3]).filename());
    // With the error_code overload, a missing UI/Page folder copies no pages and sets no failure;
    // subfolders are not searched.
    for (auto const& entry : fs::directory_iterator(source / "UI/Page", error)) {
        if (entry.path().extension() == ".xml") {
            ok = ok && CopyInto(entry.path(), res / "UI/Page" / entry.path().filename());
        }
    }

    std::vector<Picture> pictures;
    ok = ok && ReadPictures(argv[2], pictures);
    fs::create_directories(res / "UI/UITexture", error);
    for (Picture const& picture : pictures) {
        ok = ok && WriteBytes(res / "UI/UITexture" / (picture.name + ".udi"), StoredUdi(picture));
    }

    // Tone names come from the source project; the copy made above is what creates res/Sound for
    // the waves.
    std::string const project = ReadText(source / "Sound/Pavlet.soundproject");
    // Only names of letters, digits and underscores match, and a repeated name rewrites the same
    // file.
    std::regex const file("FileName=\"([A-Za-z0-9_]+)\\.wav\"");
    for (auto it = std::sregex_iterator(project.begin(), project.end(), file); it != std::sregex_iterator(); ++it) {
        std::string const name = (*it)[1];
        // Names starting with h_ or HL_ get 1.5 s; every other name gets 0.2 s.
        bool const prompt = name.rfind("h_", 0) == 0 || name.rfind("HL_", 0) == 0;
        ok = ok && WriteBytes(res / "Sound" / (name + ".wav"), Tone(name, prompt ? 1500u : 200u));
    }
    if (!ok) {
        std::cerr << "widgetres: the package in " << out << " is incomplete\n";
        return 1;
    }
    return 0;
}
