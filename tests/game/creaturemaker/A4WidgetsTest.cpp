// The creature maker's exchanges with the voice and camera widgets. A widget
// is played by a launcher on the application manager: it reads the request
// the scene pushed, writes the answer (and the recording or the photo), and
// the test resumes the scene, as the title does when the widget pops.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "game/shell/GameSaveGame.h"
#include "platform/AppManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/FileTree.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

// The scene hands the launcher its request as a shared JSON document through the void* parameter;
// the launcher keeps a share of it so the test can read it after the call.
typedef boost::shared_ptr<RAZ::CJSonFile> Document;

// An app whose entry points do nothing, returned by the launcher so a start counts as successful
// without running any widget code.
class QuietApp : public CAppInterface {
public:
    void Enter() override {}
    void Update() override {}
    void Exit() override {}
    void Suspend() override {}
    void Resume() override {}
};

// Turns text into the byte vector the file writers take.
std::vector<std::uint8_t> Bytes(std::string const& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class A4WidgetsTest : public CreatureBench {
protected:
    // The screen size goes to the bench: 320 x 240 is the small screen, and A4WideWidgetsTest
    // builds 480 x 272 to test capability 6 on the wide one.
    A4WidgetsTest(std::uint16_t width = 320, std::uint16_t height = 240) : CreatureBench(width, height) {}

    void TearDown() override
    {
        // Clears the launcher and drains pending requests so a widget set by one test cannot
        // answer in the next.
        CAppManager::Instance()->SetLauncher(CAppManager::tLauncher());
        CAppManager::Instance()->TakeRequests();
        CreatureBench::TearDown();
    }

    // The widget's library (and its version, when given) under Widgets/<name>.
    void Install(std::string const& name, std::string const& version = std::string())
    {
        // A widget counts as installed when lib<name>.so exists in its folder. meta.inf with
        // PackageVersion is written only when a version is given, and the scene reads it into its
        // version strings.
        std::string const folder = m_device.Root() + "/Widgets/" + name;
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        ASSERT_TRUE(testsupport::WriteFile(folder + "/lib" + name + ".so", Bytes("lib")));
        if (!version.empty()) {
            ASSERT_TRUE(testsupport::WriteFile(folder + "/meta.inf", Bytes("PackageVersion=" + version + "\n")));
        }
    }

    // The widget: sees the request, answers in the same document; false
    // refuses the start.
    void Play(std::function<void(RAZ::Value&)> widget, bool starts = true)
    {
        // The launcher stores the pushed library path and shares the request document. It keeps
        // the root in m_request before the widget writes its answer into that same root; returning
        // a null app refuses the start.
        CAppManager::Instance()->SetLauncher([this, widget, starts](std::string const& path, void* param) {
            m_strPushed = path;
            m_pSeen = *static_cast<Document*>(param);
            if (m_pSeen) {
                m_request = m_pSeen->GetRoot();
                widget(m_pSeen->GetRoot());
            }
            return starts ? boost::shared_ptr<CAppInterface>(new QuietApp()) : boost::shared_ptr<CAppInterface>();
        });
    }

    // The library path the scene pushed, the request document, and its root as the widget saw it.
    std::string m_strPushed;
    Document m_pSeen;
    RAZ::Value m_request;
};

class A4WideWidgetsTest : public A4WidgetsTest {
protected:
    A4WideWidgetsTest() : A4WidgetsTest(480, 272) {}
};

// --- Who is offered ------------------------------------------------------------

TEST_F(A4WidgetsTest, CapabilitySixOnTheSmallScreenOffersNoWidget)
{
    Install("Pavlet", "2.4.12");
    Install("Fotrel", "1.0");
    game::A4Scene& scene = BuildEntered();
    EXPECT_TRUE(scene.HasMicrophone());
    EXPECT_TRUE(scene.HasCamera());
    // The versions come from the meta.inf files written by Install.
    EXPECT_EQ("2.4.12", scene.m_strMicrophoneVersion);
    EXPECT_EQ("1.0", scene.m_strCameraVersion);

    // Capability 6 on the 320 x 240 screen turns off both widgets, and the version strings are
    // never filled.
    PlatformControl::SetCapability(6, true);
    game::A4Scene& small = BuildEntered();
    EXPECT_FALSE(small.HasMicrophone());
    EXPECT_FALSE(small.HasCamera());
    EXPECT_TRUE(small.m_strMicrophoneVersion.empty()) << "nothing looked up";
}

TEST_F(A4WideWidgetsTest, CapabilitySixOnTheWideScreenStillOffersThem)
{
    // On the 480 x 272 screen, capability 6 leaves the microphone offered.
    Install("Pavlet");
    PlatformControl::SetCapability(6, true);
    EXPECT_TRUE(BuildEntered().HasMicrophone());
}

// --- The voice widget --------------------------------------------------------------

TEST_F(A4WidgetsTest, VoiceRequestAndAKeptRecording)
{
    Install("Pavlet", "2.4.12");
    game::A4Scene& scene = BuildEntered();
    std::string recording;
    // The widget records to the name the scene asked for and echoes it back as filename.
    Play([&recording](RAZ::Value& root) {
        recording = root["audiofilename"].asString().raw();
        testsupport::WriteFile(recording, testsupport::PcmWave(testsupport::Sine(800, 40, 8000)));
        root["filename"] = recording;
    });
    scene.RecordAudio();
    EXPECT_TRUE(scene.m_bRecordingAudio);
    ASSERT_TRUE(m_pSeen);
    EXPECT_EQ(m_device.Root() + "/Widgets/Pavlet/libPavlet.so", m_strPushed);
    // The voice request carries exactly these five members, in this order.
    EXPECT_EQ((std::vector<std::string>{"folderpath", "basename", "audiofilename", "limittime", "usedopengl"}),
              m_request.getMemberNames());
    std::string const folder = m_request["folderpath"].asString().raw();
    // The scene names a folder ending in Audio/ plus a base name; audiofilename is the two joined,
    // and the limit is 5.
    EXPECT_EQ("Audio/", folder.substr(folder.size() - 6));
    EXPECT_TRUE(testsupport::MakeFolders(folder)) << "the folder was made";
    EXPECT_EQ("Recording.wav", m_request["basename"].asString().raw());
    EXPECT_EQ(folder + "Recording.wav", recording);
    EXPECT_EQ(5, m_request["limittime"].asInt());
    EXPECT_TRUE(m_request["usedopengl"].asBool());

    // Locking first shows that the resume gives input back. A kept answer queues two ID 0
    // sequences, unlock then praise, and three frames later input is open.
    scene.LockInput();
    scene.Resume();
    EXPECT_FALSE(scene.m_bRecordingAudio);
    EXPECT_TRUE(scene.m_bRecordedAudio);
    // Keeping a recording sets the roar to 4, stores the flag and path in the record at 1221 and
    // 1350, copies the path into m_szLastRecording and releases the document.
    EXPECT_EQ(4, scene.m_iCurrentRoar);
    EXPECT_EQ(1, Record().U8(1221));
    EXPECT_EQ(recording, Record().CString(1350));
    EXPECT_STREQ(recording.c_str(), scene.m_szLastRecording);
    EXPECT_FALSE(scene.m_pWidgetParams) << "released";
    EXPECT_EQ(2u, scene.m_sequencer.HasSeqID(0)) << "unlock, then praise";
    Frame(3);
    EXPECT_FALSE(scene.IsInputLocked());
}

TEST_F(A4WidgetsTest, VoiceWithoutAFileStoresNothing)
{
    Install("Pavlet");
    game::A4Scene& scene = BuildEntered();
    // The widget writes no file and no filename, so the scene logs the missing file, stores
    // nothing and leaves the roar at 0.
    Play([](RAZ::Value&) {});
    scene.RecordAudio();
    scene.Resume();
    EXPECT_EQ(1u, CountDebug("File doesn't exist.\n"));
    EXPECT_FALSE(scene.m_bRecordedAudio);
    EXPECT_EQ(0, scene.m_iCurrentRoar);
    EXPECT_EQ(0, Record().U8(1221));
    EXPECT_EQ("", Record().CString(1350));
    EXPECT_TRUE(scene.m_pWidgetParams) << "a dropped answer keeps the document";
}

TEST_F(A4WidgetsTest, VoiceErrorsThatDropTheRecording)
{
    Install("Pavlet");
    // The first four errors drop the recording, including the exit text without its period.
    // Matching is case-sensitive: the lowercase variant is kept, just as when there is no error at
    // all.
    struct Case {
        char const* error;
        bool kept;
    } const cases[] = {
        {"User exited without recording audio.", false},
        {"User exited without recording audio", false},
        {"Out of Disk Space", false},
        {"Unknown", false},
        {"user exited without recording audio", true},
        {"", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.error);
        Record().SetU8(1221, 0);
        game::A4Scene& scene = BuildEntered();
        std::string const error = c.error;
        Play([error](RAZ::Value& root) {
            testsupport::WriteFile(root["audiofilename"].asString().raw(),
                                   testsupport::PcmWave(testsupport::Sine(100, 40, 8000)));
            if (!error.empty()) {
                root["error"] = error;
            }
        });
        scene.RecordAudio();
        scene.Resume();
        EXPECT_EQ(c.kept, Record().U8(1221) == 1);
        EXPECT_EQ(c.kept, scene.m_bRecordedAudio);
        // A dropped answer leaves the document in place while a kept one releases it; input is
        // unlocked in both cases.
        EXPECT_EQ(!c.kept, static_cast<bool>(scene.m_pWidgetParams));
        EXPECT_FALSE(scene.IsInputLocked());
    }
}

// An old widget on a device of capability 6 names its file itself.
TEST_F(A4WideWidgetsTest, AnOldVoiceWidgetAnswersWithFilename)
{
    // The scene takes the path from filename as given, logs it and stores it at record offset
    // 1350, even though it lies outside the folder the scene would name.
    Install("Pavlet", "2.4.9");
    PlatformControl::SetCapability(6, true);
    game::A4Scene& scene = BuildEntered();
    std::string const elsewhere = m_device.Root() + "/elsewhere.wav";
    ASSERT_TRUE(scene.HasMicrophone());
    Play([elsewhere](RAZ::Value& root) {
        testsupport::WriteFile(elsewhere, testsupport::PcmWave(testsupport::Sine(100, 40, 8000)));
        root["filename"] = elsewhere;
    });
    scene.RecordAudio();
    scene.Resume();
    EXPECT_EQ(elsewhere, Record().CString(1350));
    EXPECT_EQ(1u, CountDebug("filename: " + elsewhere + "\n"));
}

// A path the record cannot hold whole is dropped like a cancel.
TEST_F(A4WideWidgetsTest, PathsOfNoneOrOver126CharactersAreDropped)
{
    Install("Pavlet", "2.4.9");
    PlatformControl::SetCapability(6, true);
    // Case lengths are whole path lengths: 126 is kept, while 127 and an empty filename are
    // dropped. A dropped path leaves both the record and m_szLastRecording at "before".
    std::string const base = m_device.Root() + "/";
    struct Case {
        std::size_t length;
        bool kept;
    } const cases[] = {{0, false}, {126, true}, {127, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.length);
        Record().SetU8(1221, 0);
        Record().SetCString(1350, "before");
        game::A4Scene& scene = BuildEntered();
        std::strcpy(scene.m_szLastRecording, "before");
        std::string path;
        if (c.length > 0) {
            ASSERT_LT(base.size() + 5, c.length);
            // The base, the run of 'r' and ".wav" add up to exactly c.length. For example, a
            // 20-character base and length 126 give 102 'r's; the assert keeps the run at two or
            // more.
            path = base + std::string(c.length - base.size() - 4, 'r') + ".wav";
            ASSERT_TRUE(testsupport::WriteFile(path, testsupport::PcmWave(testsupport::Sine(100, 40, 8000))));
        }
        Play([path](RAZ::Value& root) { root["filename"] = path; });
        scene.HasMicrophone();
        scene.RecordAudio();
        scene.Resume();
        EXPECT_EQ(c.kept, Record().U8(1221) == 1);
        EXPECT_EQ(c.kept ? path : std::string("before"), Record().CString(1350));
        EXPECT_EQ(c.kept ? path : std::string("before"), std::string(scene.m_szLastRecording));
    }
}

TEST_F(A4WidgetsTest, AResumeWithoutAnExchangeOnlyReleasesTheDocument)
{
    game::A4Scene& scene = BuildEntered();
    // This document has no recording or picture under way, so Resume only drops it and writes no
    // recording flag.
    scene.m_pWidgetParams.reset(new RAZ::CJSonFile());
    scene.Resume();
    EXPECT_FALSE(scene.m_pWidgetParams);
    EXPECT_EQ(0, Record().U8(1221));
}

TEST_F(A4WidgetsTest, AVoiceRequestThatCannotStartLeavesNothingPending)
{
    game::A4Scene& scene = BuildEntered();
    // With no widget installed, the request logs an error and sets nothing. An installed widget
    // whose launcher refuses to start also leaves no flag and no document.
    scene.RecordAudio();
    EXPECT_EQ(1u, CountDebug("Error Microphone widget not found\n"));
    EXPECT_FALSE(scene.m_bRecordingAudio);
    Install("Pavlet");
    Play([](RAZ::Value&) {}, false);
    scene.RecordAudio();
    EXPECT_FALSE(scene.m_bRecordingAudio);
    EXPECT_FALSE(scene.m_pWidgetParams);
}

// --- The camera widget ---------------------------------------------------------------

class A4CameraTest : public A4WidgetsTest {
protected:
    // A photo of width x height pixels of one colour, answered by the widget.
    void AnswerPhoto(std::uint32_t width, std::uint32_t height, std::uint8_t red, std::string const& error = "")
    {
        // Each call writes a new photoN.png under Photos, numbered by m_iPhotos, so answers never
        // share a file. Red is constant, green runs 0 to 6 and blue is 0.
        std::string const folder = m_device.Root() + "/Photos";
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        std::vector<std::uint8_t> rgb;
        for (std::uint32_t i = 0; i < width * height; ++i) {
            rgb.insert(rgb.end(), {red, static_cast<std::uint8_t>(i % 7), 0});
        }
        std::string const name = "photo" + std::to_string(++m_iPhotos) + ".png";
        ASSERT_TRUE(testsupport::WritePngRgb(folder + "/" + name, width, height, rgb));
        // The camera answers with folderpath and basename, which the scene joins into the path it
        // stores.
        Play([folder, name, error](RAZ::Value& root) {
            root["folderpath"] = folder;
            root["basename"] = name;
            if (!error.empty()) {
                root["error"] = error;
            }
        });
        m_strPhoto = folder + "/" + name;
    }
    void TakeAndResume(game::A4Scene& scene)
    {
        // Locks input and the monster buttons as the Camera tap does, so each test sees whether
        // the answer gives them back.
        scene.LockInput();
        scene.LockAllMonsterButtons();
        scene.TakePicture();
        scene.Resume();
    }
    int m_iPhotos = 0;
    std::string m_strPhoto;
};

TEST_F(A4CameraTest, RequestHasItsSevenMembersAndTheMask)
{
    Install("Fotrel");
    // The mask is looked for at Textures/A4_PhotoMask.png under the title path; once it is
    // removed, the request sends an empty mask string.
    ASSERT_TRUE(testsupport::MakeFolders(m_device.TitlePath() + "/Textures"));
    ASSERT_TRUE(testsupport::WriteFile(m_device.TitlePath() + "/Textures/A4_PhotoMask.png", Bytes("m")));
    game::A4Scene& scene = BuildEntered();
    Play([](RAZ::Value&) {});
    scene.TakePicture();
    EXPECT_TRUE(scene.m_bTakingPicture);
    EXPECT_EQ((std::vector<std::string>{"mask", "size", "isContinuous", "usedopengl", "fixImageOrientation",
                                        "defaultOrientation", "isUpload"}),
              m_request.getMemberNames());
    EXPECT_EQ(m_device.TitlePath() + "/Textures/A4_PhotoMask.png", m_request["mask"].asString().raw());
    // size 2 and the flags below are sent as shown.
    EXPECT_EQ(2, m_request["size"].asInt());
    EXPECT_FALSE(m_request["isContinuous"].asBool());
    EXPECT_TRUE(m_request["usedopengl"].asBool());
    EXPECT_EQ(0, m_request["fixImageOrientation"].asInt());
    EXPECT_EQ(0, m_request["defaultOrientation"].asInt());
    EXPECT_TRUE(m_request["isUpload"].asBool());

    std::remove((m_device.TitlePath() + "/Textures/A4_PhotoMask.png").c_str());
    scene.TakePicture();
    EXPECT_EQ("", m_request["mask"].asString().raw()) << "no mask found";
}

TEST_F(A4CameraTest, AKeptPhotoDressesTheFaceAndItsParts)
{
    Install("Fotrel");
    game::A4Scene& scene = BuildEntered();
    AnswerPhoto(320, 240, 0xF8);
    TakeAndResume(scene);
    // A kept photo stores its path at record offset 1222 and loads into a surface 320 wide with a
    // pitch of 960 bytes, 3 per pixel.
    EXPECT_TRUE(scene.m_bTookPicture);
    EXPECT_FALSE(scene.m_bTakingPicture);
    EXPECT_FALSE(scene.m_bPictureRotated);
    EXPECT_EQ(m_strPhoto, Record().CString(1222));
    EXPECT_EQ(320u, scene.m_photoSurface.width);
    EXPECT_EQ(960u, scene.m_photoSurface.pitch);
    EXPECT_TRUE(scene.m_toolButtons[game::A4Data::eClear]->IsVisible());
    EXPECT_TRUE(scene.IsInputLocked()) << "during the feedback";
    // Mouth, eye and body switch to their _Photo sequences while the claw keeps Claw1.
    EXPECT_EQ((std::vector<std::uint32_t>{ka::HashString("Mouth1_Photo"), ka::HashString("Claw1"),
                                          ka::HashString("Eye1_Photo"), ka::HashString("Body1_Photo")}),
              [&scene]() {
                  std::vector<std::uint32_t> shown;
                  for (game::partButton const* part : scene.m_partButtons) {
                      shown.push_back(part->m_pAnim->m_uCurrentSequenceHash);
                  }
                  return shown;
              }());
    scene.m_canvas.CaptureBuffer();
    ka::Vector3 const face = scene.m_canvas.GetBufferColor(150, 80);
    // The canvas colour is fixed point with 1.0 as 65536, and scaling by 31 gives a 5-bit value.
    // Since 0xF8 >> 3 is 31, a full-red photo reads 31 at pixel (150, 80).
    EXPECT_EQ(0xF8 >> 3, face.x.GetRaw() * 31 / 65536) << "the photo is in the canvas";
    EXPECT_FALSE(scene.m_pWidgetParams);
    // Sequence 1011 is not queued for the run's first photo, and a second photo queues 9 of them.
    EXPECT_EQ(0u, scene.m_sequencer.HasSeqID(1011)) << "the run's first photo";
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eBodyButton)->m_bFlashing);
    Frame(40);
    EXPECT_FALSE(scene.IsInputLocked());

    AnswerPhoto(320, 240, 0x10);
    TakeAndResume(scene);
    EXPECT_EQ(9u, scene.m_sequencer.HasSeqID(1011)) << "later photos may be cut short";
}

TEST_F(A4CameraTest, AnUnknownAnswerKeepsWhatWasThere)
{
    Install("Fotrel");
    game::A4Scene& scene = BuildEntered();
    // With error Unknown the answer is dropped: nothing is stored, input and buttons come back,
    // and the document is kept.
    AnswerPhoto(320, 240, 0xF8, "Unknown");
    TakeAndResume(scene);
    EXPECT_FALSE(scene.m_bTookPicture);
    EXPECT_FALSE(scene.m_bTakingPicture);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_TRUE(scene.m_pWidgetParams) << "kept";
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_pButton->IsVisible()) << "buttons back";
    EXPECT_EQ("", Record().CString(1222));
}

// A photo of 240 x 320 is loaded, then turned: the new buffer holds the
// loaded pixels mirrored on the diagonal, whatever the previous photo was.
TEST_F(A4CameraTest, AnUprightPhotoIsLoadedThenTurned)
{
    Install("Fotrel");
    game::A4Scene& scene = BuildEntered();
    AnswerPhoto(320, 240, 0x20);
    // A first photo is loaded so that the turned one must replace an existing buffer.
    TakeAndResume(scene);
    Frame(40);

    std::string const folder = m_device.Root() + "/Photos";
    std::vector<std::uint8_t> const ramp = testsupport::RgbRamp(240, 320, 0x33);
    ASSERT_TRUE(testsupport::WritePngRgb(folder + "/upright.png", 240, 320, ramp));
    Play([folder](RAZ::Value& root) {
        root["folderpath"] = folder;
        root["basename"] = "upright.png";
    });
    TakeAndResume(scene);
    EXPECT_TRUE(scene.m_bPictureRotated);
    EXPECT_EQ(1u, CountDebug("Picture taken with rotated canvas.\n"));
    ASSERT_NE(nullptr, scene.m_photoSurface.buffer);
    EXPECT_EQ(320u, scene.m_photoSurface.width);
    EXPECT_EQ(240u, scene.m_photoSurface.height);
    EXPECT_EQ(960u, scene.m_photoSurface.pitch);
    struct Probe {
        std::uint32_t row;
        std::uint32_t column;
    } const probes[] = {{0, 0}, {0, 239}, {319, 0}, {319, 239}, {100, 17}};
    for (Probe const& p : probes) {
        // Turned row c, column r holds source row r, column c. The 240-wide source is read at (row
        // * 240 + column) * 3 and the 320-wide buffer at column * 960 + row * 3, over four corners
        // and one inner point.
        std::uint8_t const* const turned = scene.m_photoSurface.buffer + p.column * 960 + p.row * 3;
        std::uint8_t const* const source = &ramp[(p.row * 240 + p.column) * 3];
        EXPECT_EQ(0, std::memcmp(turned, source, 3)) << p.row << ", " << p.column;
    }
}

TEST_F(A4CameraTest, AnUnreadablePhotoGivesTheButtonsBack)
{
    Install("Fotrel");
    game::A4Scene& scene = BuildEntered();
    std::string const folder = m_device.Root() + "/Photos";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    // A file that is not a PNG makes the loader fail. The path is already in the record, the
    // buffer stays null, the buttons come back and the document is released.
    ASSERT_TRUE(testsupport::WriteFile(folder + "/bad.png", Bytes("not a picture")));
    Play([folder](RAZ::Value& root) {
        root["folderpath"] = folder;
        root["basename"] = "bad.png";
    });
    TakeAndResume(scene);
    EXPECT_EQ(1u, CountDebug("Error: Image loader returned false\n"));
    EXPECT_FALSE(scene.m_bTookPicture);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_FALSE(scene.m_pWidgetParams);
    EXPECT_EQ(folder + "/bad.png", Record().CString(1222)) << "stored before the load";
    EXPECT_EQ(nullptr, scene.m_photoSurface.buffer);
}

// A camera request that cannot start gives back what the Camera tap took.
TEST_F(A4CameraTest, ARequestThatCannotStartUnlocks)
{
    game::A4Scene& scene = BuildEntered();
    scene.LockInput();
    scene.LockAllMonsterButtons();
    // With no widget, the scene logs the error, clears the picture flag, unlocks input and shows
    // the part buttons again. A refused start does the same and leaves the colour tool Active.
    scene.m_bTakingPicture = true;
    scene.TakePicture();
    EXPECT_EQ(1u, CountDebug("Error no camera widget found\n"));
    EXPECT_FALSE(scene.m_bTakingPicture);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eBodyButton)->m_pButton->IsVisible());

    Install("Fotrel");
    Play([](RAZ::Value&) {}, false);
    scene.LockInput();
    scene.LockAllMonsterButtons();
    scene.TakePicture();
    EXPECT_FALSE(scene.m_bTakingPicture);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_STREQ("Active", scene.m_toolButtons[game::A4Data::eColor]->GetState());
}

TEST(A4PathHelpers, FolderOfAPathAndSearching)
{
    // getPath keeps everything up to and including the last slash and returns a name without one
    // unchanged; doesStringExist is a plain substring test.
    EXPECT_EQ("/a/b/", game::getPath("/a/b/c.so"));
    EXPECT_EQ("name", game::getPath("name"));
    EXPECT_EQ("/", game::getPath("/x"));
    EXPECT_TRUE(game::doesStringExist("abcabc", "ca"));
    EXPECT_FALSE(game::doesStringExist("abc", "cab"));
}

}  // namespace
}  // namespace creaturebench
