// A cut-scene: a scene that plays a script of timed steps (animation
// sequences, waits, sounds, and a last step that ends it) over a full-screen
// tile animation and, optionally, a second one. A new press of A, B, a
// shoulder or the stylus skips it. It ends itself once, with exit reason 2,
// from the script's last step or a skip; its scene-table row names what
// follows. A derived cut-scene builds its script in its own Play with the
// Seq operations; the base's Play shows "Page1" and ends 2000 ms after it.
#pragma once

#include "engine/core/Scene.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "framework/app/NisView.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace kafw {

// Main thread only. The scene manager enters, plays, updates, leaves and
// deletes it; the script keeps running after the end was reported, until
// the scene is deleted.
class NisScene : public ka::Scene {
    KA_DECLARE_TYPE_INFO()

    // animName: the main animation (depth 2.0, held on frame 0 of "Black" when
    // it has that sequence). animName2, may be null: a second one (depth 1.0,
    // held on frame 0 of "Idle" when it has it), which a derived scene adds to
    // the engine when it shows it. The view takes the current screen.
    NisScene(char const* animName, char const* animName2);
    // Empties the script (a running step is terminated: a waiting sound stops),
    // then takes the animations out of the engine and deletes them.
    ~NisScene() override;

    // The script, then the animations, with the frame's delta.
    void Update(std::uint32_t ms) override;
    // The main animation joins the engine.
    void Enter() override;
    void Leave() override;
    // The default script: "Page1" to its end, 2000 ms, SeqComplete. Steps
    // still queued are dropped first.
    void Play() override;

    std::uint32_t GetNumViews() override;
    // The one view, whatever the index.
    ka::Window* GetView(std::uint32_t index) override;

    // Complete(); a derived scene may play a sound first.
    virtual void Skip();
    // The engine under the current model-view matrix.
    virtual void Draw(NisView& view);
    // A skippable scene skips on a new press of A, B, a shoulder or the view
    // screen's first touch. Always true: nothing behind sees the input.
    virtual bool HandleInput(NisView& view);
    virtual bool IsComplete();
    // The first call reports exit reason 2 to the scene manager; later ones
    // do nothing.
    virtual void Complete();
    virtual bool IsSkippable() const;
    virtual void SetSkippable(bool skippable);

    // Script steps, each with id 0, run in the order appended. dontWait: the
    // step finishes at once and the animation or sound goes on by itself;
    // else it lasts until the animation ends or the sound stops. category:
    // the sound manager's category.
    void SeqAnim(ka::TileAnimation* anim, std::uint32_t seqHash, bool dontWait);
    void SeqWait(std::int32_t ms);
    // A sound group's sound, or else a streamed file of that name; volume 100.
    void SeqSound(std::string name, bool dontWait, std::uint32_t category);
    // The step's own streamed or in-memory sound; priority 100.
    void SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category);
    void SeqMemorySound(std::string name, bool dontWait, std::uint32_t category);
    // Complete() through its slot.
    void SeqComplete();

protected:
    NisView m_view;
    ka::AnimationEngine m_animEngine;                 // depth and alpha tests off
    std::unique_ptr<ka::TileAnimData> m_pAnimData;
    std::unique_ptr<ka::TileAnimation> m_pAnim;
    std::unique_ptr<ka::TileAnimData> m_pAnimData2;   // null without a second animation
    std::unique_ptr<ka::TileAnimation> m_pAnim2;
    bool m_bSkippable;  // true
    bool m_bComplete;   // set by the first Complete
    Sequencer m_sequencer;
};

}  // namespace kafw
