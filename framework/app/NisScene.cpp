/*
 * Implements a cut-scene scene from one or two owned tile animations, an animation engine and a
 * sequencer of script steps. Enter adds the main animation to the engine, Play fills the script,
 * and Update advances the script and then the engine. NisView forwards drawing and input back
 * here. The Seq methods append steps through CutSceneScript, and Complete, reached from the last
 * step or from Skip, reports the end once through m_bComplete.
 */
#include "framework/app/NisScene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/CutSceneScript.h"
#include "framework/app/PlayerInput.h"

#include <GLES/gl.h>

namespace kafw {

namespace {

// A new animation of its own data at (0, 0) and depth, held on frame 0 of
// holdSequence when it has that sequence.
void MakeAnimation(char const* name, ka::Fixed depth, char const* holdSequence,
                   std::unique_ptr<ka::TileAnimData>& data, std::unique_ptr<ka::TileAnimation>& anim)
{
    // A null name is passed to the data as an empty string rather than null.
    data.reset(new ka::TileAnimData(name != nullptr ? name : "", false, false));
    // The animation uses data held by the caller's pointer, so the destructor frees the animation
    // before its data.
    anim.reset(new ka::TileAnimation(data.get()));
    anim->SetPosition(ka::Vector3(ka::Fixed(0), ka::Fixed(0), depth));
    std::uint32_t const hold = ka::HashString(holdSequence);
    // Without the sequence, the animation stays as it was built.
    if (anim->HasSequence(hold)) {
        anim->Hold(hold, 0, anim->GetHFlip(), anim->GetVFlip());
    }
}

}  // namespace

KA_DEFINE_TYPE_INFO(NisScene, ka::Scene);

NisScene::NisScene(char const* animName, char const* animName2)
    : m_view(*this), m_bSkippable(true), m_bComplete(false)
{
    // Without a screen manager the view gets no screen.
    if (ka::ScreenManager::Get() != nullptr) {
        m_view.SetScreen(ka::ScreenManager::Get());
    }
    MakeAnimation(animName, ka::Fixed(2), "Black", m_pAnimData, m_pAnim);
    if (animName2 != nullptr) {
        MakeAnimation(animName2, ka::Fixed(1), "Idle", m_pAnimData2, m_pAnim2);
    }
    m_animEngine.m_bDepthTest = false;
    m_animEngine.m_bAlphaTest = false;
}

NisScene::~NisScene()
{
    m_sequencer.Empty();
    // The script is emptied first so no step touches an animation after it is deleted; the second
    // animation is removed only when it was made.
    m_animEngine.RemoveAnimation(m_pAnim.get());
    m_pAnim.reset();
    m_pAnimData.reset();
    if (m_pAnimData2) {
        m_animEngine.RemoveAnimation(m_pAnim2.get());
        m_pAnim2.reset();
        m_pAnimData2.reset();
    }
}

void NisScene::Update(std::uint32_t ms)
{
    m_sequencer.Update(ms);
    m_animEngine.Update(ms);
}

void NisScene::Enter()
{
    m_animEngine.AddAnimation(m_pAnim.get());
}

void NisScene::Leave() {}

void NisScene::Play()
{
    // Drops queued steps, so calling Play again restarts the script.
    if (!m_sequencer.IsEmpty()) {
        m_sequencer.Empty();
    }
    // This step waits for "Page1" to end, then 2000 ms pass, then the scene completes.
    SeqAnim(m_pAnim.get(), ka::HashString("Page1"), false);
    SeqWait(2000);
    SeqComplete();
}

std::uint32_t NisScene::GetNumViews()
{
    return 1;
}

ka::Window* NisScene::GetView(std::uint32_t)
{
    return &m_view;
}

void NisScene::Skip()
{
    Complete();
}

void NisScene::Draw(NisView&)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_animEngine.Draw();
    glPopMatrix();
}

bool NisScene::HandleInput(NisView& view)
{
    // Input is taken even when the scene is not skippable.
    if (IsSkippable() && PlayerInput::SkipPressed(view.GetScreen())) {
        Skip();
    }
    return true;
}

bool NisScene::IsComplete()
{
    return m_bComplete;
}

void NisScene::Complete()
{
    CutSceneScript::CompleteOnce(m_bComplete, "NisScene");
}

bool NisScene::IsSkippable() const
{
    return m_bSkippable;
}

void NisScene::SetSkippable(bool skippable)
{
    m_bSkippable = skippable;
}

void NisScene::SeqAnim(ka::TileAnimation* anim, std::uint32_t seqHash, bool dontWait)
{
    CutSceneScript::AppendAnim(m_sequencer, anim, seqHash, dontWait);
}

void NisScene::SeqWait(std::int32_t ms)
{
    CutSceneScript::AppendWait(m_sequencer, ms);
}

void NisScene::SeqSound(std::string name, bool dontWait, std::uint32_t category)
{
    CutSceneScript::AppendSound(m_sequencer, name, dontWait, category);
}

void NisScene::SeqStreamingSound(std::string name, bool dontWait, std::uint32_t category)
{
    CutSceneScript::AppendStreamingSound(m_sequencer, name, dontWait, category);
}

void NisScene::SeqMemorySound(std::string name, bool dontWait, std::uint32_t category)
{
    CutSceneScript::AppendMemorySound(m_sequencer, name, dontWait, category);
}

void NisScene::SeqComplete()
{
    // The step calls Complete on this scene, which the destructor keeps valid by emptying the
    // sequencer first.
    CutSceneScript::AppendCall(m_sequencer, &ClassFunc<NisScene, &NisScene::Complete>, this);
}

}  // namespace kafw
