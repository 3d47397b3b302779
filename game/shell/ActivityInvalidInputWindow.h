// The message an activity scene shows when the child uses an input that does
// nothing there: a blinking picture of the input to use and a voice line.
// The scene pauses itself, prepares the message and opens this window as a
// normal window; the window draws nothing (the pictures are the scene's and
// its overlay engine draws them) and, once the message has finished, asks
// the scene to close it and resume. Every other invalid input of a kind
// gives only a dead click. Main thread only.
#pragma once

#include "engine/graphics2d/Window.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/Sequencer.h"

#include <cstdint>

namespace ka {
class TileAnimation;
}

namespace game {

class GameActivityScene;

class ActivityInvalidInputWindow : public ka::Window {
    KA_DECLARE_TYPE_INFO()

    static char const* const kDeadClickSound;
    static const std::uint32_t kDeadClickCategory = 10;
    static const std::uint32_t kVoiceCategory = 8;
    static const std::uint32_t kBlinkMs = 250;
    static const std::uint32_t kBlinks = 4;

    ActivityInvalidInputWindow();
    ~ActivityInvalidInputWindow() override;

    // The scene's pictures (not owned) and the scene to call back.
    void Bind(ka::TileAnimation* dpad, ka::TileAnimation* stylus, GameActivityScene* scene);

    // Runs the message's steps.
    void Update(std::uint32_t ms) override;
    void Draw() override {}
    // Open; the music (when playing) and categories 1 to 7 and 9 to 11 paused.
    void Open() override;
    // Closed; the message dropped, its voices stopped, both pictures hidden,
    // the music and the same categories resumed.
    void Close() override;
    // Once the message has finished: the scene closes the window; true (the
    // input pass ends). Else false.
    bool HandleInput() override;
    // Prepare the message that asks for the D-pad (the stylus was used) and
    // the one that asks for the stylus (the D-pad was used); nothing while a
    // message runs.
    virtual void StylusIsInvalid();
    virtual void DPadIsInvalid();

    bool IsMessageRunning() const { return !m_Sequencer.IsEmpty(); }

private:
    // One message: the voice, then the picture blinking between two sequences.
    void PrepareMessage(bool& toggle, ka::StreamingSound& voice, char const* line, ka::TileAnimation* picture,
                        char const* on, char const* off);

    GameActivityScene* m_pScene;       // not owned
    ka::TileAnimation* m_pDPadAnim;    // not owned
    ka::TileAnimation* m_pStylusAnim;  // not owned
    kafw::Sequencer m_Sequencer;
    ka::StreamingSound m_DPadVoice;
    ka::StreamingSound m_StylusVoice;
    bool m_bDPadToggle;
    bool m_bStylusToggle;
};

}  // namespace game
