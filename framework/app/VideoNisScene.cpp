/*
 * Plays a named video with its audio as a cut scene and completes when playback stops or when
 * skipped. The constructor resolves both files in the video folders and, when both exist, hides
 * the placeholder animation and starts playback. Update drives the sequencer and the animation
 * engine, then polls the video. Seq calls append script steps to the sequencer, and SeqComplete
 * appends one that completes the scene. The destructor ends playback only if it started.
 */
#include "framework/app/VideoNisScene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/CutSceneScript.h"
#include "framework/app/PlayerInput.h"

#include <cstring>

namespace kafw {

namespace {

// Screen width, in whole virtual units, of the device whose videos carry "_TOV".
const std::uint32_t kTovWidth = 480;
// Every screen of the display.
const Zendrak::Ostral::tDisplayScreen kAllScreens = 0xFFFFFFFFu;

// The full path of name + ".ogg" in the "/Video" folders; empty when not found.
std::string FindVideoFile(std::string const& name)
{
    std::string path;
    ka::PathRegistry const* const registry = ka::PathRegistry::sm_pInstance;
    // On failure the result is cleared, so an empty path always means not found.
    if (registry == nullptr || !registry->FindFile(registry->m_VideoPaths, name + ".ogg", path)) {
        path.clear();
    }
    return path;
}

}  // namespace

KA_DEFINE_TYPE_INFO(VideoNisScene, ka::Scene);

// The view is bound to this scene. The flags start as skippable, not complete and not started.
VideoNisScene::VideoNisScene(char const* videoName, char const* audioName)
    : m_view(*this), m_bSkippable(true), m_bComplete(false), m_bVideoStarted(false)
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    if (screen != nullptr) {
        m_view.SetScreen(screen);
    }
    m_pAnimData.reset(new ka::TileAnimData("VideoPlaceholder", false, false));
    m_pAnim.reset(new ka::TileAnimation(m_pAnimData.get()));
    m_animEngine.AddAnimation(m_pAnim.get());

    // A null name is treated as empty. On a 480-wide screen, for example, "Intro" is searched as
    // "Intro_TOV.ogg".
    std::string videoFile = videoName != nullptr ? videoName : "";
    if (screen != nullptr && screen->GetVirtualWidth() == kTovWidth) {
        videoFile += "_TOV";
    }
    std::string const videoPath = FindVideoFile(videoFile);
    ka::AutomationPrintf("Full Video Path:%s", videoPath.c_str());
    // An audio name of "NONE" takes the audio from the video file itself.
    std::string const audioPath = audioName != nullptr && std::strcmp(audioName, "NONE") == 0
                                      ? videoPath
                                      : FindVideoFile(audioName != nullptr ? audioName : "");
    ka::AutomationPrintf("Full Audio Path:%s", audioPath.c_str());
    // Without both files the placeholder stays visible and the video never starts, so the scene
    // completes only by Skip or a sequenced Complete.
    if (videoPath.empty() || audioPath.empty()) {
        ka::AutomationPrintf("Cannot find Intro Video\n");
        return;
    }
    m_bVideoStarted = true;
    m_pAnim->SetVisible(false);
    m_display.Invalidate(kAllScreens, nullptr);
    m_video.Start(Glib::ustring(videoPath), Glib::ustring(audioPath));
    ka::AutomationPrintf("Video Started\n");
}

VideoNisScene::~VideoNisScene()
{
    // The sequencer is emptied first, and the animation is taken out of the engine before it and
    // its data are freed.
    m_sequencer.Empty();
    m_animEngine.RemoveAnimation(m_pAnim.get());
    m_pAnim.reset();
    m_pAnimData.reset();
    if (m_bVideoStarted) {
        m_display.Invalidate(kAllScreens, nullptr);
        m_video.End();
    }
}

void VideoNisScene::Update(std::uint32_t ms)
{
    m_sequencer.Update(ms);
    m_animEngine.Update(ms);
    // Polled every update, so completion comes in the first update after playback stops.
    if (m_bVideoStarted && !m_video.IsVideoPlaying()) {
        Complete();
        ka::AutomationPrintf("Video Finished\n");
    }
}

void VideoNisScene::Enter() {}

void VideoNisScene::Leave() {}

void VideoNisScene::Play() {}

std::uint32_t VideoNisScene::GetNumViews()
{
    return 1;
}

ka::Window* VideoNisScene::GetView(std::uint32_t)
{
    return &m_view;
}

void VideoNisScene::Skip()
{
    if (m_bVideoStarted) {
        // Playback is only paused here; the destructor ends it.
        m_video.PauseVideo();
    }
    Complete();
}

void VideoNisScene::Draw(VideoNisView&)
{
    m_animEngine.Draw();
}

bool VideoNisScene::HandleInput(VideoNisView& view)
{
    // All input is taken, whether or not the scene is skipped.
    if (IsSkippable() && PlayerInput::SkipPressed(view.GetScreen())) {
        Skip();
    }
    return true;
}

bool VideoNisScene::IsComplete()
{
    return m_bComplete;
}

void VideoNisScene::Complete()
{
    // The flag is handed to CutSceneScript::CompleteOnce with the scene's name.
    CutSceneScript::CompleteOnce(m_bComplete, "VideoNisScene");
}

bool VideoNisScene::IsSkippable() const
{
    return m_bSkippable;
}

void VideoNisScene::SetSkippable(bool skippable)
{
    m_bSkippable = skippable;
}

void VideoNisScene::SeqAnim(ka::TileAnimation* anim, std::uint32_t seqHash, bool dontWait)
{
    CutSceneScript::AppendAnim(m_sequencer, anim, seqHash, dontWait);
}

void VideoNisScene::SeqWait(std::int32_t ms)
{
    CutSceneScript::AppendWait(m_sequencer, ms);
}

void VideoNisScene::SeqSound(std::string name, bool dontWait, std::uint32_t category)
{
    CutSceneScript::AppendSound(m_sequencer, name, dontWait, category);
}

void VideoNisScene::SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category)
{
    CutSceneScript::AppendStreamingSound(m_sequencer, name, dontWait, category);
}

void VideoNisScene::SeqMemorySound(std::string name, bool dontWait, std::uint32_t category)
{
    CutSceneScript::AppendMemorySound(m_sequencer, name, dontWait, category);
}

void VideoNisScene::SeqComplete()
{
    // The call is bound to this scene, so the sequencer must not outlive it; the destructor
    // empties it first.
    CutSceneScript::AppendCall(m_sequencer, &ClassFunc<VideoNisScene, &VideoNisScene::Complete>, this);
}

}  // namespace kafw
