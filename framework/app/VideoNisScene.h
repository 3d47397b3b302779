// A cut-scene that plays a video file through the platform's video player
// instead of tile animations. The video starts when the scene is built; once
// the player reports it stopped, the scene ends itself with exit reason 2. The
// script operations and the skip rule are those of the animated cut-scene; a
// skip pauses the video first. While no video plays (none found), a
// placeholder animation ("VideoPlaceholder") shows.
#pragma once

#include "engine/core/Scene.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "framework/app/Sequencer.h"
#include "framework/app/VideoNisView.h"
#include "platform/DisplayMPI.h"
#include "platform/VideoPlayback.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace kafw {

// Main thread only; the scene only polls the player.
class VideoNisScene : public ka::Scene {
    KA_DECLARE_TYPE_INFO()

    // Looks videoName + ".ogg" up in the "/Video" folders (videoName +
    // "_TOV.ogg" on a screen 480 units wide), and audioName + ".ogg" likewise
    // without the suffix ("NONE": the video's own sound track). With both
    // found the placeholder hides, the display is marked for redraw and the
    // video starts; else "Cannot find Intro Video" and the placeholder stays.
    VideoNisScene(char const* videoName, char const* audioName);
    // Empties the script and deletes the placeholder; a started video has the
    // display marked for redraw and the player ended.
    ~VideoNisScene() override;

    // The script, then the placeholder; then, for a started video that has
    // stopped playing, Complete() and "Video Finished" (on every such update).
    void Update(std::uint32_t ms) override;
    // Nothing: a derived scene may script steps in Play.
    void Enter() override;
    void Leave() override;
    void Play() override;

    std::uint32_t GetNumViews() override;
    // The one view, whatever the index.
    ka::Window* GetView(std::uint32_t index) override;

    // Pauses a started video, then Complete().
    virtual void Skip();
    // The placeholder's engine, with whatever matrices are set.
    virtual void Draw(VideoNisView& view);
    // The animated cut-scene's skip rule. Always true.
    virtual bool HandleInput(VideoNisView& view);
    virtual bool IsComplete();
    // The first call reports exit reason 2 to the scene manager.
    virtual void Complete();
    virtual bool IsSkippable() const;
    virtual void SetSkippable(bool skippable);

    // Script steps as the animated cut-scene's (id 0, volume or priority 100).
    void SeqAnim(ka::TileAnimation* anim, std::uint32_t seqHash, bool dontWait);
    void SeqWait(std::int32_t ms);
    void SeqSound(std::string name, bool dontWait, std::uint32_t category);
    void SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category);
    void SeqMemorySound(std::string name, bool dontWait, std::uint32_t category);
    // Complete() through its slot.
    void SeqComplete();

    bool IsVideoStarted() const { return m_bVideoStarted; }
    ka::TileAnimation* GetPlaceholder() const { return m_pAnim.get(); }

protected:
    VideoNisView m_view;
    ka::AnimationEngine m_animEngine;  // depth and alpha tests left on
    std::unique_ptr<ka::TileAnimData> m_pAnimData;
    std::unique_ptr<ka::TileAnimation> m_pAnim;  // the placeholder, in the engine from the start
    bool m_bSkippable;     // true
    bool m_bComplete;      // set by the first Complete
    bool m_bVideoStarted;  // the player was started
    Sequencer m_sequencer;
    CVideoPlayback m_video;
    Zendrak::Ostral::CDisplayMPI m_display;
};

}  // namespace kafw
