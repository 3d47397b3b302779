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
    bool HasMicrophone();
    bool HasCamera();
    void RecordAudio();
    void TakePicture();
    void Resume() override;
    void RotateImage();

    // --- Face canvas (A4SceneCanvas.cpp) ------------------------------------------
    void DrawMonsterToCanvas();
    // The face up by amount (seconds) x 100 pixels.
    void SlideCanvasUp(Fixed amount);

    // --- Scream test (A4SceneScreamTest.cpp) --------------------------------------
    void StartScreamTest();
    void StopScreamTest();
    // Every part at its <name>"PartScream" point, depth 10.
    void SetMonsterPositionToBed();
    void CycleDefaultRoars();

    // --- Guidance (A4SceneGuidance.cpp) --------------------------------------------
    void ShowSoundPopup();
    void HideSoundPopup();
    void SoundPopupIntro();
    void PressedHint() override;
    void HowToPlay();
    bool DoneHTPInput() { return m_bFeatureChanged; }
    bool IsSoundPopupOpen() const { return !m_soundPopupButtons.empty(); }

    // --- Input (A4SceneInput.cpp) ----------------------------------------------------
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

private:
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
};

}  // namespace game
