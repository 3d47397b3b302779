/*
 * Writes the files a stealth level reads into a title folder, and turns a BenchLevel into level
 * text. Every name from BenchAnimationNames gets the same plain description, which BenchAnimation
 * builds from BenchSequenceNames through BenchSequence. A1_Tentacle and A1_Ladder are then
 * rewritten with their own geometry. WriteLightTextures adds the glow textures and one light
 * texture per level. BenchLevelText lays out two arenas and, optionally, paths.
 */
#include "tests/support/StealthBenchFiles.h"

#include "engine/core/Agent.h"
#include "engine/core/HashString.h"
#include "framework/level/SpawnPointFactory.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"
#include "tests/support/TextureFileWriter.h"

namespace stealthbench {

using testsupport::LevelTextWriter;

std::vector<std::string> const& BenchAnimationNames()
{
    // This is a function-local static, built on the first call and returned by reference, so the
    // reference stays valid for the rest of the program.
    static std::vector<std::string> const names = {
        // The level elements, in every look their factories choose.
        "A1_SecretDoor", "A1_BearRug", "A1_Bed", "A1_BellBelt", "A1_Light", "A1_Collectibles", "A1_Judge",
        "A1_Rival1", "A1_Rival2", "A1_Rival3", "A1_Gong", "A1_Staircase", "A1_Doors_Simulator", "A1_Doors_YUF",
        "A1_Doors_Library", "A1_ParentAlarm", "A1_Pig", "A1_RubberDucky", "A1_StuffedToy", "A1_TV", "A1_Radio",
        "A1_Robot", "A1_Globe", "A1_Ladder", "A1_Spitball", "A1_Train",
        // Overlays of props and pickups.
        "A1_Sparkle", "A1_UniversalHighlight",
        // The players, the scene's pop-ups, HUD and meters.
        "A1_Pello", "A1_Brumm", "A1_PopUp_Brumm", "A1_PopUp_Pello", "A1_ScareCards", "A1_Popup_Tools", "Stylus",
        "Stylus_Tov", "A1_HUD_Glimmet", "A1_HUD_Tov", "A1_DialogBox", "A1_FearMeter", "A4_ScreamCanister",
        "Spitball", "BellBelt",
        // What a grabbed pig leaves with.
        "A1_Tentacle",
        // The player's idles and the dots of its path.
        "A1_Pello_Idles", "A1_Brumm_Idles", "A1_MoveGuide",
    };
    return names;
}

std::vector<std::string> const& BenchSequenceNames()
{
    static std::vector<std::string> const names = {
        "Idle", "Activated", "CandleOn", "CandleOff", "On", "Off", "SmallHighlight", "MediumHighlight",
        "Up", "Congratulations", "Collected", "Highlight", "Jump", "Pello", "Brumm", "LampOn", "LampOff",
    };
    return names;
}

testsupport::AnimSequence BenchSequence(std::string const& name, std::int16_t dx, std::int16_t dy)
{
    testsupport::AnimSequence sequence = animfolder::Sequence(name.c_str(), kBenchFrames);
    // With dx = dy = 0 the rectangle runs from (-8, -16) to (8, 0), half the width either side and
    // the full height above the origin. With dx = 40 (a ladder "_B" place) it runs from (32, -16)
    // to (48, 0).
    animfolder::AddRect(sequence, "Collision",
                        {static_cast<std::int16_t>(dx - kHalfWidth), static_cast<std::int16_t>(dy - kHeight),
                         static_cast<std::int16_t>(dx + kHalfWidth), dy});
    // Both points sit at (dx, dy) on each of the kBenchFrames frames, so Origin and Feet always
    // coincide.
    for (char const* point : {"Origin", "Feet"}) {
        sequence.points.push_back({ka::HashString(point), std::vector<testsupport::AnimPoint>(kBenchFrames, {dx, dy})});
    }
    return sequence;
}

testsupport::AnimDescription BenchAnimation(std::vector<std::string> const& sequences)
{
    std::vector<testsupport::AnimSequence> built;
    for (std::string const& name : sequences) {
        built.push_back(BenchSequence(name));
    }
    return animfolder::Description(built);
}

namespace {

testsupport::AnimDescription TentacleAnimation()
{
    testsupport::AnimSequence idle = BenchSequence("Idle");
    // This is the plain Idle geometry plus GrabPoint at (0, -30) on every frame.
    idle.points.push_back(
        {ka::HashString("GrabPoint"), std::vector<testsupport::AnimPoint>(kBenchFrames, {0, -kGrabRise})});
    return animfolder::Description({idle});
}

testsupport::AnimDescription LadderAnimation()
{
    std::vector<testsupport::AnimSequence> built;
    // 2 bases x 3 orientations x 3 places x 3 sizes give 54 sequences, from "Idle" (all suffixes
    // empty) to, for example, "Activated_V_B_Sm".
    for (char const* base : {"Idle", "Activated"}) {
        for (char const* orientation : {"", "_V", "_H"}) {
            for (char const* place : {"", "_A", "_B"}) {
                for (char const* size : {"", "_Lg", "_Sm"}) {
                    // Only "_B" places are shifted, kLadderReach to the right; "" and "_A" stay at
                    // the origin.
                    std::int16_t const dx = std::string(place) == "_B" ? kLadderReach : 0;
                    built.push_back(BenchSequence(std::string(base) + orientation + place + size, dx));
                }
            }
        }
    }
    return animfolder::Description(built);
}

}  // namespace

bool WriteBenchAnimations(std::string const& titlePath)
{
    std::string const folder = titlePath + "/AnimData";
    // If the folder can't be made, nothing is written.
    if (!testsupport::MakeFolders(folder)) {
        return false;
    }
    // The files are built once and written under each name, so every plain animation has the same
    // bytes.
    testsupport::AnimFiles const files = testsupport::BuildAnimFiles(BenchAnimation(BenchSequenceNames()));
    for (std::string const& name : BenchAnimationNames()) {
        // The first failed write stops the loop, and later names are left unwritten.
        if (!testsupport::WriteAnimFiles(folder, name, files)) {
            return false;
        }
    }
    // The two with geometry of their own replace the plain ones.
    return testsupport::WriteAnimFiles(folder, "A1_Tentacle", testsupport::BuildAnimFiles(TentacleAnimation())) &&
           testsupport::WriteAnimFiles(folder, "A1_Ladder", testsupport::BuildAnimFiles(LadderAnimation()));
}

namespace {

bool WriteTexture(std::string const& path, std::uint32_t width, std::uint32_t height, std::uint8_t fill)
{
    testsupport::TextureFileFixture fixture;
    fixture.format = 3;
    fixture.width = width;
    fixture.height = height;
    // There are 2 bytes per texel, so 16 x 16 gives 512 bytes, each one set to fill. Format 3 is
    // stored as given.
    fixture.texels.assign(static_cast<std::size_t>(width) * height * 2u, fill);
    return testsupport::WriteFile(path, testsupport::TextureFileBytes(fixture));
}

}  // namespace

bool WriteLightTextures(std::string const& titlePath, std::vector<std::string> const& levels)
{
    std::string const folder = titlePath + "/Textures/";
    if (!testsupport::MakeFolders(folder)) {
        return false;
    }
    bool written = true;
    for (char const* glow : {"yellowGlow.tex", "yellowGlow_train.tex", "parentAlarm.tex"}) {
        // The call comes before && written, so every texture is still attempted after a failure;
        // the result is false if any write failed.
        written = WriteTexture(folder + glow, 16u, 16u, 0xFFu) && written;
    }
    for (std::string const& level : levels) {
        // For example, level "A1_Level1" gets "A1_Level1_Light.tex", 240 x 136, with all bytes
        // zero.
        written = WriteTexture(folder + level + "_Light.tex", 240u, 136u, 0u) && written;
    }
    return written;
}

LevelTextWriter::Entry PlayerSpawn(std::int32_t x, std::int32_t y)
{
    // The entry has the spawn-point factory's element type and one attribute, the Agent key id
    // mapped to the hash of "Player".
    return {kafw::SpawnPointFactory::kElementTypeId, x, y, {{ka::Agent::kKeyId, ka::HashString("Player")}}};
}

LevelTextWriter BenchLevelText(BenchLevel const& level)
{
    LevelTextWriter::Arena global;
    global.right = 480;
    global.bottom = 272;
    global.entries = level.global;
    // The automatic arena copies the global arena's 480 x 272 bounds and swaps in only its own
    // entries.
    LevelTextWriter::Arena automatic = global;
    automatic.entries = level.automatic;
    LevelTextWriter text;
    text.AddArena(LevelTextWriter::kGlobal, global).AddArena(LevelTextWriter::kAutomaticArena, automatic);
    // Paths are added only when there are some, so a level without paths has just the two arenas.
    if (!level.paths.empty()) {
        text.AddPaths(level.paths);
    }
    return text;
}

}  // namespace stealthbench
