// The creature maker's exchanges with the camera widget and the voice
// widget: whether each is offered, the requests, and the answers read when
// the game is resumed.
#include "game/creaturemaker/A4Scene.h"

#include "game/creaturemaker/A4SceneRunState.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "platform/AppManager.h"
#include "platform/BaseUtils.h"
#include "platform/SystemData.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

// On a device with the capability flag, a 320×240 screen offers no widget (see FindWidget).
const std::uint32_t kSmallWidth = 320;
const std::uint32_t kSmallHeight = 240;
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kPriority = 100;
const std::uint32_t kFeedbackStepId = 1011;
const std::uint32_t kPauseMs = 500;
const std::size_t kMaxPath = A4Scene::kPathBytes - 2;  // 126 characters
// A 240×320 photo is treated as turned, and RotateImage transposes it to 320×240.
const std::uint32_t kRotatedWidth = 240;
const std::uint32_t kRotatedHeight = 320;
// Passed to the voice widget as limittime.
const std::int32_t kLimitSeconds = 5;
const std::int32_t kPhotoSize = 2;

char const kVoiceWidget[] = "Pavlet";
char const kCameraWidget[] = "Fotrel";
char const kRecordingName[] = "Recording.wav";
// The voice widget's cancel text. ReadVoiceAnswer also substitutes it when the recorded file is
// missing.
char const kNoRecording[] = "User exited without recording audio";

// Whether the widget is installed, refreshing its version text when it is.
// A device of capability 6 with the small screen offers no widget at all.
bool FindWidget(A4Scene const& scene, char const* name, std::string& version)
{
    if (scene.m_bCapabilityQC200 && scene.m_uScreenWidth == kSmallWidth && scene.m_uScreenHeight == kSmallHeight) {
        return false;
    }
    std::string const path = CSystemData::Instance()->FindWidget(name).raw();
    if (path.empty()) {
        return false;
    }
    // The version comes from the metadata in the folder part of the found path, everything up to
    // its last slash.
    version = BaseUtils::Instance()->ReadVersionFromMeta(getPath(path)).raw();
    return true;
}

// The data folder of the current player and game package. RecordAudio adds "Audio/" to it.
std::string LocalDataPath()
{
    CSystemData* const system = CSystemData::Instance();
    return system->GetLocalDataPath(system->GetCurrentPlayerID(), system->GetCurrentGamePackageID()).raw();
}

// The texts with which a widget says that it kept nothing.
bool IsCancel(std::string const& error, char const* exited)
{
    std::string const withStop = std::string(exited) + ".";
    return error == exited || error == withStop || error == "Out of Disk Space" || error == "Unknown";
}

// Gives an empty string when there is no document.
std::string Member(boost::shared_ptr<RAZ::CJSonFile> const& document, char const* name)
{
    if (!document) {
        return std::string();
    }
    RAZ::Value const& root = document->GetRoot();
    return root[name].asString().raw();
}

void AppendVoice(kafw::Sequencer& sequencer, std::string const& name, std::uint32_t id)
{
    sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(name.c_str(), kVoiceCategory, id, false, kPriority));
}

void PrintSurface(Zendrak::Ostral::tVideoSurf const& surface)
{
    ka::AutomationPrintf("----tVideoSurface post imageLoad----------\n\n");
    ka::AutomationPrintf("width = %u\n", surface.width);
    ka::AutomationPrintf("height = %u\n", surface.height);
    ka::AutomationPrintf("pitch = %u\n", surface.pitch);
    // The address's low 32 bits, as the device's 32-bit pointers print.
    ka::AutomationPrintf("Buffer is pointing to = %x\n",
                         static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(surface.buffer) & 0xFFFFFFFFu));
    ka::AutomationPrintf("pixel format = %d\n", static_cast<int>(surface.format));
    ka::AutomationPrintf("-----------------------------------------\n\n");
}

}  // namespace

// Keeps everything up to and including the last slash: "a/b/c" gives "a/b/". A path with no slash
// comes back whole.
std::string getPath(std::string path)
{
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

// True if part occurs anywhere in text. An empty part always matches.
bool doesStringExist(std::string const& text, std::string const& part)
{
    return text.rfind(part) != std::string::npos;
}

// Also refreshes m_strMicrophoneVersion, which IsOldWidget reads.
bool A4Scene::HasMicrophone()
{
    return FindWidget(*this, kVoiceWidget, m_strMicrophoneVersion);
}

bool A4Scene::HasCamera()
{
    return FindWidget(*this, kCameraWidget, m_strCameraVersion);
}

// Old only on devices with the capability flag whose widget version compares below
// m_strMinWidgetVersion. An old widget answers with a single "filename" and is given a .bmp mask.
bool A4Scene::IsOldWidget(std::string const& version) const
{
    return m_bCapabilityQC200 && BaseUtils::CompareVersion(version, m_strMinWidgetVersion) < 0;
}

// Pushes the voice widget with a parameter document held in m_pWidgetParams. The widget answers
// through that same document, which Resume reads.
void A4Scene::RecordAudio()
{
    ka::AutomationPrintf("Starting to record audio\n");
    std::string const path = CSystemData::Instance()->FindWidget(kVoiceWidget).raw();
    if (path.empty()) {
        ka::AutomationPrintf("Error Microphone widget not found\n");
        return;
    }
    // Set before the push so that Resume routes the answer to ReadVoiceAnswer.
    m_bRecordingAudio = true;
    ka::AutomationPrintf("The audio widget path is not empty, attempting to load widget\n");
    std::string const folder = LocalDataPath() + "Audio/";
    if (!BaseUtils::Instance()->DirectoryExists(folder)) {
        ka::AutomationPrintf("Creating directory: %s \n", folder.c_str());
        BaseUtils::Instance()->CreateDirectory(folder);
    }
    m_pWidgetParams.reset(new RAZ::CJSonFile());
    RAZ::Value& root = m_pWidgetParams->GetRoot();
    // The target is given both ways: as folder plus basename, and as the joined file name.
    root["folderpath"] = folder;
    root["basename"] = kRecordingName;
    root["audiofilename"] = folder + kRecordingName;
    ka::AutomationPrintf("Recording to: %s \n", folder.c_str());
    root["limittime"] = kLimitSeconds;
    root["usedopengl"] = true;
    if (CAppManager::Instance()->PushApp(path, &m_pWidgetParams) != Zendrak::Ostral::kNoErr) {
        // Nothing will answer: no answer is pending.
        m_bRecordingAudio = false;
        m_pWidgetParams.reset();
    }
}

// Pushes the camera widget. On every failure path it clears m_bTakingPicture and restores the
// tools and input.
void A4Scene::TakePicture()
{
    ka::AutomationPrintf("Attempting to take picture\n");
    std::string const path = CSystemData::Instance()->FindWidget(kCameraWidget).raw();
    if (path.empty()) {
        m_bTakingPicture = false;
        ka::AutomationPrintf("Error no camera widget found\n");
        // The Camera tap locked the input and hid the parts for the widget.
        UnlockAllMonsterButtons();
        UnlockInput();
        return;
    }
    ka::AutomationPrintf("Camera widget found\n");
    m_bTakingPicture = true;
    ka::AutomationPrintf("Telling the camera widget to save files to.....\n %s \n", LocalDataPath().c_str());
    std::string const maskName = std::string("A4_PhotoMask") + (IsOldWidget(m_strCameraVersion) ? ".bmp" : ".png");
    std::string maskPath;
    ka::PathRegistry const* const registry = ka::PathRegistry::sm_pInstance;
    // A missing mask or registry passes an empty mask path to the widget.
    if (registry == nullptr || !registry->FindFile(registry->m_TexturePaths, maskName, maskPath)) {
        maskPath.clear();
    }
    ka::AutomationPrintf("maskPath %s \n", maskPath.c_str());

    m_pWidgetParams.reset(new RAZ::CJSonFile());
    RAZ::Value& root = m_pWidgetParams->GetRoot();
    root["mask"] = maskPath;
    root["size"] = kPhotoSize;
    root["isContinuous"] = false;
    root["usedopengl"] = true;
    root["fixImageOrientation"] = 0;
    root["defaultOrientation"] = 0;
    root["isUpload"] = true;
    if (CAppManager::Instance()->PushApp(path, &m_pWidgetParams) != Zendrak::Ostral::kNoErr) {
        m_bTakingPicture = false;
        m_pWidgetParams.reset();
        UnlockAllMonsterButtons();
        UnlockInput();
    }
}

// Routes the widget's answer. The voice flag is checked first, then the camera flag. With neither
// pending, any leftover parameters are dropped.
void A4Scene::Resume()
{
    GameActivityScene::Resume();
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->PlayBackgroundMusic("MUS_Gorvath_Minigames", true);
    }
    ka::AutomationPrintf("Got a call to resume with widget...\n");
    if (m_bRecordingAudio) {
        ReadVoiceAnswer();
    } else if (m_bTakingPicture) {
        ReadCameraAnswer();
    } else {
        m_pWidgetParams.reset();
    }
}

// Accepts 1 to kMaxPath characters. For example, 126 characters are copied as 127 bytes with the
// terminator. An empty or longer path leaves m_szLastRecording untouched.
bool A4Scene::KeepPath(std::string const& path)
{
    if (path.empty() || path.size() > kMaxPath) {
        ka::AutomationPrintf("Error path is 0 or the pathlength is too long maximum length is currently %d",
                             static_cast<int>(kPathBytes));
        return false;
    }
    std::memcpy(m_szLastRecording, path.c_str(), path.size() + 1);
    return true;
}

void A4Scene::ReadVoiceAnswer()
{
    ka::AutomationPrintf("...Pavlet\n");
    m_bRecordingAudio = false;
    bool const hadRecording = m_bRecordedAudio;
    // Set provisionally; a cancel restores the previous value.
    m_bRecordedAudio = true;

    std::string path;
    if (IsOldWidget(m_strMicrophoneVersion)) {
        ka::AutomationPrintf("m_bCapabilityQC200: true");
        path = Member(m_pWidgetParams, "filename");
        ka::AutomationPrintf("filename: %s", path.c_str());
    } else {
        ka::AutomationPrintf("m_bCapabilityQC200: false");
        // The new answer form joins folder and basename with no separator; the folder RecordAudio
        // sends ends with a slash.
        std::string const folder = Member(m_pWidgetParams, "folderpath");
        std::string const base = Member(m_pWidgetParams, "basename");
        path = folder + base;
        ka::AutomationPrintf("folderpath: %s\n", folder.c_str());
        ka::AutomationPrintf("basename: %s\n", base.c_str());
    }
    std::string error = Member(m_pWidgetParams, "error");
    // A missing file counts as a cancel, whatever error the widget gave.
    if (!BaseUtils::Instance()->FileExists(path)) {
        ka::AutomationPrintf("File doesn't exist.\n");
        error = kNoRecording;
    }
    ka::AutomationPrintf("Got this error: %s\n", error.c_str());
    // A path that cannot be stored whole is dropped like a cancel.
    if (IsCancel(error, kNoRecording) || !KeepPath(path)) {
        ka::AutomationPrintf("Not saving anything and returning.");
        m_bRecordedAudio = hadRecording;
        UnlockInput();
        return;
    }
    // Slot 4 is one step before the recording's slot, so the next Play press in CycleDefaultRoars
    // reaches the recording.
    m_iCurrentRoar = 4;
    ka::AutomationPrintf("The last file used was: %s, with string size: %d.\n", path.c_str(),
                         static_cast<int>(path.size()));
    ka::AutomationPrintf("Attempting to save it...\n");
    GameSaveGameData* const record = SaveRecord();
    if (record != nullptr) {
        record->SetU8(GameSaveGameData::kRecordedVoicePresent, 1);
        record->SetCString(GameSaveGameData::kMonsterMakerSFX, m_szLastRecording);
        std::string const stored = record->CString(GameSaveGameData::kMonsterMakerSFX);
        ka::AutomationPrintf("m_sMonsterMakerSFX in SaveGame: %s, with string size: %d.\n", stored.c_str(),
                             static_cast<int>(stored.size()));
    }
    // The unlock is queued ahead of the praise line, so input returns when the sequencer reaches
    // it, before the praise plays.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(
        &kafw::ClassFunc<kafw::ActivityScene, &kafw::ActivityScene::UnlockInput>,
        static_cast<kafw::ActivityScene*>(this), 0));
    AppendVoice(m_sequencer, m_dialogue.NextPraise(), 0);
    m_pWidgetParams.reset();
}

void A4Scene::ReadCameraAnswer()
{
    std::string path;
    if (IsOldWidget(m_strCameraVersion)) {
        path = Member(m_pWidgetParams, "filename");
    } else {
        // The camera's new answer form joins folder and basename with "/".
        path = Member(m_pWidgetParams, "folderpath") + "/" + Member(m_pWidgetParams, "basename");
    }
    bool const hadPicture = m_bTookPicture;
    std::string const error = Member(m_pWidgetParams, "error");
    // m_bTookPicture is raised before UnlockAllMonsterButtons so that IsToolOffered already offers
    // Clear. The tools are restored whether or not the photo is kept.
    m_bTookPicture = true;
    m_bTakingPicture = false;
    UnlockAllMonsterButtons();
    ka::AutomationPrintf("Took a picture last\n");
    ka::AutomationPrintf("With this error: %s\n", error.c_str());
    // A path that cannot be stored whole is dropped like a cancel.
    if (IsCancel(error, "User exited without taking video") || !KeepPath(path)) {
        ka::AutomationPrintf("Not saving anything and returning.");
        m_bTookPicture = hadPicture;
        UnlockInput();
        return;
    }
    ka::AutomationPrintf("The last file used was: %s \n Attempting to save it", path.c_str());
    if (SaveRecord() != nullptr) {
        SaveRecord()->SetCString(GameSaveGameData::kPhotoPath, m_szLastRecording);
    }

    // The new photo is loaded whole before it replaces the old one.
    Zendrak::Ostral::tVideoSurf loaded = {};
    bool const ok = m_imageIO.Load(path, loaded);
    PrintSurface(ok ? loaded : m_photoSurface);
    // On failure, the previous photo and its buffer stay in place. The log above printed the old
    // surface.
    if (!ok) {
        ka::AutomationPrintf("Error: Image loader returned false\n");
        m_bTookPicture = hadPicture;
        EnableMonsterButtons();
        UnlockInput();
        m_pWidgetParams.reset();
        return;
    }
    // The old buffer is freed only after the new load succeeded.
    std::free(m_photoSurface.buffer);
    m_photoSurface = loaded;
    m_bPictureRotated = m_photoSurface.width == kRotatedWidth && m_photoSurface.height == kRotatedHeight;
    if (m_bPictureRotated) {
        RotateImage();
    }
    PrintSurface(m_photoSurface);
    ka::AutomationPrintf("Image loader succesfully loaded the last image taken");
    ka::AutomationPrintf("Attempting to load the 888 buffer into the Canvas\n");
    // The canvas takes packed 8-bit rows only.
    if (m_photoSurface.format == Zendrak::Ostral::kPixelFormatRGB888 &&
        m_photoSurface.pitch == m_photoSurface.width * 3u) {
        m_canvas.CopyRGB888ToRGB565(m_photoSurface.width, m_photoSurface.height, m_photoSurface.buffer, 0, 0, 0, 0,
                                    0, 0);
    }
    ka::AutomationPrintf("w: %u, h: %u\n", m_photoSurface.width, m_photoSurface.height);
    if (m_bPictureRotated) {
        ka::AutomationPrintf("Picture taken with rotated canvas.\n");
    }

    // Every part shows its variant again with WearsPhoto's answer.
    for (partButton* part : m_partButtons) {
        ShowVariant(part, part->WearsPhoto());
    }
    LockInput();
    EnableMonsterButtons();

    // The first kept photo of the run tags its feedback with id 0; later photos use
    // kFeedbackStepId.
    std::uint32_t const id = a4run::s_bFirstPhoto ? 0u : kFeedbackStepId;
    a4run::s_bFirstPhoto = false;
    // Looked up with a bounds check. A null button is passed through, and HighlightButton ignores
    // it.
    kafw::Button* const clear = m_toolButtons.size() > A4Data::eClear ? m_toolButtons[A4Data::eClear] : nullptr;
    AppendVoice(m_sequencer, m_dialogue.NextPraise(), id);
    AppendVoice(m_sequencer, m_dialogue.m_sNA286, id);
    // Called now, not queued, so the body button starts one non-repeating flash alongside the
    // first voice lines.
    FlashFeatureButtons(GetPartButton(A4ButtonIDs::eBodyButton), false);
    m_sequencer.AppendItem(new kafw::WaitSeqItem(kPauseMs, id));
    AppendVoice(m_sequencer, "GVNA286B", id);
    AppendVoice(m_sequencer, "GVNA286A", id);
    // This toggle and the next one put Clear into Prompt for the pause and GVNA286C, then back to
    // Active.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<kafw::Button*>(
        &kafw::ClassFuncWithParam<A4Scene, kafw::Button*, &A4Scene::HighlightButton>, this, clear, id));
    m_sequencer.AppendItem(new kafw::WaitSeqItem(kPauseMs, id));
    AppendVoice(m_sequencer, "GVNA286C", id);
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<kafw::Button*>(
        &kafw::ClassFuncWithParam<A4Scene, kafw::Button*, &A4Scene::HighlightButton>, this, clear, id));
    // The closing unlock has id 0, unlike the feedback items.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(
        &kafw::ClassFunc<kafw::ActivityScene, &kafw::ActivityScene::UnlockInput>,
        static_cast<kafw::ActivityScene*>(this), 0));
    m_pWidgetParams.reset();
}

// Transposes the photo: the pixel at row r, column c lands at row c, column r. An image 240 wide
// and 320 tall becomes 320 wide and 240 tall, with pitch 320 × bytes. An unknown format, no
// buffer, a pitch shorter than a row, or a failed allocation leaves the image as it was.
void A4Scene::RotateImage()
{
    std::uint32_t const bytes = Zendrak::Ostral::BytesPerPixel(m_photoSurface.format);
    if (bytes == 0) {
        ka::AutomationPrintf("%s %d. Couldn't figure out pixel format.\n", __FILE__, __LINE__);
        return;
    }
    std::uint32_t const width = m_photoSurface.width;
    std::uint32_t const height = m_photoSurface.height;
    if (m_photoSurface.buffer == nullptr || m_photoSurface.pitch < width * bytes) {
        return;
    }
    std::uint8_t* const turned = static_cast<std::uint8_t*>(std::malloc(std::size_t(width) * height * bytes));
    if (turned == nullptr) {
        return;
    }
    for (std::uint32_t r = 0; r < height; ++r) {
        for (std::uint32_t c = 0; c < width; ++c) {
            // The offsets are computed in std::size_t so that the width × height × bytes products
            // do not wrap in 32 bits.
            std::memcpy(turned + std::size_t(c) * height * bytes + std::size_t(r) * bytes,
                        m_photoSurface.buffer + std::size_t(r) * m_photoSurface.pitch + std::size_t(c) * bytes, bytes);
        }
    }
    std::free(m_photoSurface.buffer);
    m_photoSurface.buffer = turned;
    m_photoSurface.width = height;
    m_photoSurface.height = width;
    m_photoSurface.pitch = height * bytes;
}

}  // namespace game
