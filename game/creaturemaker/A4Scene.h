// The creature maker (scene 43): the child builds a creature from four part
// buttons with several variants each, tints it, shakes the device for a
// random creature, puts a photo on its face and records its roar through
// widgets, and scares a sleeper with it in the scream test.
//
// The class is split by concept: A4Scene.cpp (life, update, back),
// A4ScenePartButtons.cpp (part buttons, highlights, button visibility),
// A4SceneAssembly.cpp (variants shown, shaking, randomising, clearing),
// A4SceneWidgets.cpp (camera and voice widgets), A4SceneCanvas.cpp (the face
// canvas), A4SceneScreamTest.cpp, A4SceneGuidance.cpp (sound popup, hints,
// how-to-play) and A4SceneInput.cpp. Main thread only; the accelerometer
// reading it polls is written on the platform's thread.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "framework/app/Canvas.h"
#include "framework/app/Sequencer.h"
#include "game/creaturemaker/A4Data.h"
#include "game/creaturemaker/A4Dialogue.h"
#include "game/creaturemaker/A4QuestionManager.h"
#include "game/creaturemaker/PartButton.h"
#include "game/shell/GameActivityScene.h"
#include "platform/ImageIO.h"
#include "platform/JSonFile.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka
namespace kafw {
class Button;
}

namespace game {

struct GameSaveGameData;

// The folder part of a path: up to and including its last '/', or the whole
// path when it has none.
std::string getPath(std::string path);
// Whether part occurs in text.
bool doesStringExist(std::string const& text, std::string const& part);

class A4Scene : public GameActivityScene {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    static const std::uint32_t kNumRoars = 5;
    static char const* const sm_RoarVOs[kNumRoars];
    static const std::uint32_t kPathBytes = 128;

    // firstVisit goes to the base unchanged. Builds everything the scene
    // shows (hidden where it waits for its moment) and the part variants.
    explicit A4Scene(bool firstVisit);
    // New-variant flags cleared, achievement 6 after a part change, the save
    // game written.
    ~A4Scene() override;

    // --- Life (A4Scene.cpp) ---------------------------------------------------
    // The base's entry, the recorded-roar flag, the hint list; the walkthrough
    // on the first entry of a run, else straight to building.
    void Enter() override;
    // Sequencers, part flashes, the idle hint, the shake poll, the scream
    // test's timers.
    void Update(std::uint32_t ms) override;
    // Scream test: stops it. Sound popup: closes it. Else ends the scene with
    // reason 2, once.
    void Back() override;
    void LockInput() override;
    void UnlockInput() override;
    // The part button of that id, or null.
    partButton* GetPartButton(A4ButtonIDs::ButtonsIDs id);
    void ResetInactivityTimer();
    // The once-per-run flags and the file's timers back to their start-up
    // values, for tests that play several runs in one process.
    static void ResetRunStateForTesting();
    static std::uint32_t GetInactivityTimer();

    // --- Part buttons (A4ScenePartButtons.cpp) ----------------------------------
    // The part's button at the background point of its name, its animation
    // at <name>"Part" with depth = id, its variants and their bookkeeping.
    partButton* makePartButton(ka::TileAnimData* buttonData, ka::TileAnimData* partData, std::string name,
                               std::uint32_t id);
    // Null: every part.
    void HighlightFeatureButtons(partButton* part);
    // Null: every part. Flashing stopped, the normal sequence queued.
    void DeHighlightFeatureButtons(partButton* part);
    // Three blinks (thirteen steps, id 1) on the part's sequencer, restarted
    // by the update while repeat holds.
    void FlashFeatureButtons(partButton* part, bool repeat);
    void FlashButton(kafw::Button* button);
    // "Active" becomes "Prompt", anything else "Active".
    void HighlightButton(kafw::Button* button);
    void DisableMonsterButtons();
    void EnableMonsterButtons();
    void LockAllMonsterButtons();
    void UnlockAllMonsterButtons();
    // Flashes the parts with new variants; the announcement once a visit.
    void CheckForFlashOnEnter();

    // --- Assembly (A4SceneAssembly.cpp) ------------------------------------------
    void ShakeInit();
    // One accelerometer sample: counted when at or above "Shake Sensitivity".
    void ShakeUpdate();
    // The count reached "Shake Count Trigger": a shake, the delay restarted.
    bool ShakeEvent();
    void AllowRandomize();
    void RandomizeMonster();
    // The photo off: Clear hidden, the face white, plain sequences.
    void ClearMonster();
    // Up by amount (seconds) x 100 pixels.
    void SlidePartUp(ka::TileAnimation* anim, Fixed amount);
    // Holds the part's current variant, photo form when photo, keeping flips.
    void ShowVariant(partButton* part, bool photo);

    // --- Widgets (A4SceneWidgets.cpp) ----------------------------------------------
    // Whether the voice (camera) widget is offered and installed; refreshes
    // its version text.
    bool HasMicrophone();
    bool HasCamera();
    // Starts the voice widget with a fresh request.
    void RecordAudio();
    // Starts the camera widget with a fresh request; a request that cannot
    // start gives the buttons and the input back.
    void TakePicture();
    // The music again, then the answer of the widget started last.
    void Resume() override;
    // The photo a quarter turn (mirrored on its diagonal).
    void RotateImage();

    // --- Face canvas (A4SceneCanvas.cpp) ------------------------------------------
    // The face rectangle of the canvas, then the world engine under the
    // camera (moved by (-80, -16) on a 320-wide mapping), then the overlays.
    void Draw(kafw::ActivityView& view) override;
    // The canvas's texels (sx, sy) to (sx + width, sy + height) at the
    // translation (x, y, depth), in whole pixels.
    void CanvasDraw(kafw::Canvas* canvas, Fixed x, Fixed y, std::uint32_t depth, std::uint32_t sx, std::uint32_t sy,
                    std::uint32_t width, std::uint32_t height);
    // The gallery picture: background, the face with a photo, the parts.
    void DrawMonsterToCanvas();
    // The face up by amount (seconds) x 100 pixels.
    void SlideCanvasUp(Fixed amount);
    // The gallery canvas's whole texture as one rectangle at (x, y, z), whole
    // pixels, scaled by the scale of the first call: the corners are made
    // once and kept. Nothing calls it.
    void CanvasToGalleryDraw(int x, int y, int z, Fixed scale);

    // --- Scream test (A4SceneScreamTest.cpp) --------------------------------------
    // One cycle: the bedroom, the prompt, and the steps from the scare press
    // to the rating; the last step starts the next cycle.
    void StartScreamTest();
    // The gallery picture, badge 10, the workshop back.
    void StopScreamTest();
    // Every part at its <name>"PartScream" point, depth 10.
    void SetMonsterPositionToBed();
    // The next default roar (stored), or the kept recording in its turn.
    void CycleDefaultRoars();
    bool DoneInitialScreamInput() { return m_bScaring; }
    bool IsScreamWaitTimerUp();
    bool IsMonsterCreepingIn() { return m_bSlidingUp; }
    // View 0's camera shakes for strength frames; 0 stops it.
    void ShakeCamera(std::int32_t strength);

    // --- Guidance (A4SceneGuidance.cpp) --------------------------------------------
    // The popup with Play, Record (disabled without the voice widget) and
    // Back; its introduction on the first opening of a run.
    void ShowSoundPopup();
    // Nothing while input is locked.
    void HideSoundPopup();
    // Play and Record prompted in turn with their lines (id 789), input
    // locked while the introduction was never heard.
    void SoundPopupIntro();
    // A hint (or, in the popup, its introduction again); from the child also
    // achievement 2 and the question manager through PlayHint.
    void PressedHint() override;
    // The walkthrough, skippable (id 789) once the tutorial was played.
    void HowToPlay();
    bool DoneHTPInput() { return m_bFeatureChanged; }
    bool IsSoundPopupOpen() const { return !m_soundPopupButtons.empty(); }

    // --- Input (A4SceneInput.cpp) ----------------------------------------------------
    // Unlocked: the scream test's A and back button, else the framework's
    // dispatch. Locked: the back button, skipping introductions and the photo
    // feedback, the menu button; true only for the back button.
    bool HandleInput(kafw::ActivityView& view) override;
    void StylusDown(ka::Vector2 point) override;
    void StylusUp(ka::Vector2 point) override;
    // The click, but not in the scream test.
    void PressedA() override;
    void PressedB() override;
    void PressedMenu() override;
    // The scare press: by the A button (aButton) or a tap on the prompt.
    void Scare(bool aButton);
    // A tool button at the background point of the row's name, depth 2, id
    // and "Active"; Camera hidden without the camera, Clear without a photo.
    kafw::Button* CreateButtonFromInfo(A4ButtonInfo const* info);

    // --- Members ----------------------------------------------------------------------
    boost::shared_ptr<RAZ::CJSonFile> m_pWidgetParams;
    A4Dialogue m_dialogue;
    A4QuestionManager m_questionManager;
    kafw::Canvas m_canvas;  // the face photo; white without one
    kafw::Sequencer m_sequencer;
    kafw::Sequencer m_backSequencer;
    Zendrak::Ostral::CImageIO m_imageIO;
    Zendrak::Ostral::tVideoSurf m_photoSurface;  // the buffer is owned (malloc)
    bool m_bCapabilityQC200;  // platform capability 6
    std::uint32_t m_uScreenWidth;
    std::uint32_t m_uScreenHeight;
    std::string m_strMinWidgetVersion;
    std::string m_strCameraVersion;
    std::string m_strMicrophoneVersion;
    bool m_bTookPicture;
    bool m_bRecordedAudio;
    bool m_bRecordingAudio;
    bool m_bTakingPicture;
    ka::TileAnimation* m_pBackground;  // owned
    ka::TileAnimation* m_pTint;        // owned
    std::vector<kafw::Button*> m_toolButtons;   // owned, index = tool id
    std::vector<partButton*> m_partButtons;     // owned: Mouth, Claw, Eye, Body
    char m_szLastRecording[kPathBytes];  // NUL-terminated
    ka::RandomExhaustiveList<int> m_hintList;
    bool m_bAchievementEarned;
    std::vector<kafw::Button*> m_soundPopupButtons;  // owned; empty while closed
    ka::TileAnimation* m_pSoundPopupBG;  // owned; null while closed
    ka::TileAnimation* m_pParentPopUp;   // owned
    ka::TileAnimation* m_pSparkle;       // owned
    bool m_bFeatureChanged;
    bool m_bShakeDetected;
    bool m_bRandomizing;
    std::uint32_t m_uShakeDelay;  // ms
    bool m_bPictureRotated;
    bool m_bHintFromInactivity;
    bool m_bFlashVOPlayed;
    kafw::Canvas m_galleryCanvas;
    bool m_bScreamTestRunning;
    bool m_bScaring;
    bool m_bSlidingUp;
    Fixed m_rSlideTime;      // s
    Fixed m_rScareTime;      // s
    Fixed m_rScareDuration;  // s
    bool m_bScareEnabled;
    bool m_bQuivering;
    Fixed m_rQuiverTime;  // s
    Fixed m_rQuiverOffset;
    std::int32_t m_iCurrentRoar;  // 0 .. 4 sm_RoarVOs, 5 the recording
    bool m_bWaitingForScare;
    std::uint32_t m_uShakeCount;
    ka::TileAnimation* m_pRoom;               // owned
    ka::TileAnimation* m_pBed;                // owned
    ka::TileAnimation* m_pCanister;           // owned
    ka::TileAnimation* m_pCanisterHighlight;  // owned
    ka::TileAnimation* m_pAButton;            // owned; 320 x 240 only
    kafw::Button* m_pBigScareButton;          // owned; wide screen only
    ka::Vector2 m_vFacePosition;
    // CanvasToGalleryDraw's corners (16.16 x, y pairs), made on its first call.
    std::int32_t m_galleryCorners[8] = {};
    bool m_bGalleryCornersMade = false;

private:
    // The game's save record, or null without a save game.
    static GameSaveGameData* SaveRecord();
    // The record offset of the part's new-variants flag.
    static std::size_t NewVariantsOffset(std::uint32_t id);
    // A release while the sound popup is open.
    void StylusUpOnPopup(ka::Vector2 point);
    // What a release on tool id does.
    void UseTool(int id);
    // A step that resets the idle timer.
    void AppendResetStep();
    // A new animation of the named data held on the sequence, placed at the
    // background point (or (0, 0) for null) with the depth, visible or not.
    ka::TileAnimation* PlaceAnimation(char const* data, char const* sequence, char const* point, int depth,
                                      bool visible);
    // The background's point, current sequence and frame.
    ka::Vector3 BackgroundPoint(char const* name) const;
    // The thirteen blink steps on the part's sequencer.
    static void QueueFlash(partButton* part);
    // Camera only with the camera, Clear only with a photo.
    bool IsToolOffered(std::size_t id);
    void ShowPartButtons(bool show);
    void UpdateScreamTest(std::uint32_t ms);
    // The roar of a cycle: the kept recording when chosen and stored, else a
    // default roar.
    void AppendRoar();
    // The record's recording path into m_szLastRecording; false when the
    // record keeps none.
    bool StoredRecording();
    // The answers of Resume.
    void ReadVoiceAnswer();
    void ReadCameraAnswer();
    // Whether the widget of that version answers in the old format.
    bool IsOldWidget(std::string const& version) const;
    // The path into m_szLastRecording when it has 1 to 126 characters;
    // false (said, the buffer kept) otherwise.
    bool KeepPath(std::string const& path);
};

}  // namespace game
