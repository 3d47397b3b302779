/*
 * Builds a cut-scene whose script steps can drive either the framework's own animation or a second
 * "GameIntro" animation that lives in the same animation engine. The second animation is created
 * hidden in the constructor. The destructor takes it out of the engine only after the sequencer is
 * emptied, because script steps keep raw pointers to it. PlayScript turns a table of steps into
 * sequencer items, one per step, and then appends the completion item. Clicks are fire-and-forget
 * streamed copies, so nothing here owns a sound.
 */
#include "game/shell/GameNisScene.h"

#include "game/shell/GameSoundUtils.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"

namespace game {

namespace {

char const kSharedClipSet[] = "GameIntro";
const std::uint32_t kStepId = 0;
// Under the clip set's animation (depth 2.0), as the framework places a second one.
const std::int32_t kIntroDepth = 1;
// Buttons that click without skipping: the pad, B and hint.
const std::uint32_t kClickButtons = 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x200;

}  // namespace

KA_DEFINE_TYPE_INFO(GameNisScene, kafw::NisScene);

char const* const GameNisScene::kClickSound = "h_OROM_DefaultClickSfx_6.ogg";

GameNisScene::GameNisScene(char const* clipSet) : kafw::NisScene(clipSet, nullptr)
{
    // Owned by unique_ptrs, so the destructor must release the animation before its data, which is
    // the order used below.
    m_pIntroData.reset(new ka::TileAnimData(kSharedClipSet, false, false));
    m_pIntroAnim.reset(new ka::TileAnimation(m_pIntroData.get()));
    m_pIntroAnim->SetPosition(ka::Vector3(ka::Fixed(0), ka::Fixed(0), ka::Fixed(kIntroDepth)));
    m_pIntroAnim->SetVisible(false);
    // Registered with the scene's engine so it updates and draws with the framework's animation;
    // the destructor removes it before deleting it.
    m_animEngine.AddAnimation(m_pIntroAnim.get());
}

GameNisScene::~GameNisScene()
{
    // Queued show, hide and play items hold the second animation's raw pointer, so they must go
    // before it is removed and deleted.
    m_sequencer.Empty();
    m_animEngine.RemoveAnimation(m_pIntroAnim.get());
    m_pIntroAnim.reset();
    m_pIntroData.reset();
}

void GameNisScene::PlayClick()
{
    PlayStreamedCopy(kClickSound, kClickCategory);
}

void GameNisScene::Skip()
{
    PlayClick();
    kafw::NisScene::Skip();
}

bool GameNisScene::HandleInput(kafw::NisView& view)
{
    // The framework's input runs first, and its result is returned unchanged whether or not a
    // click plays.
    bool const taken = kafw::NisScene::HandleInput(view);
    if ((kafw::PlayerInput::TriggeredButtons() & kClickButtons) != 0) {
        PlayClick();
    }
    return taken;
}

void GameNisScene::PlayScript(NisStep const* steps, std::uint32_t count)
{
    // Calling PlayScript again drops whatever script is still queued and replaces it.
    if (!m_sequencer.IsEmpty()) {
        m_sequencer.Empty();
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        AppendStep(steps[i]);
    }
    // Appended even when count is 0, so an empty table still yields a script that completes.
    SeqComplete();
}

void GameNisScene::AppendStep(NisStep const& step)
{
    // Any value other than eFirst selects the second animation.
    ka::TileAnimation* const anim = step.which == NisStep::eFirst ? m_pAnim.get() : m_pIntroAnim.get();
    switch (step.kind) {
    case NisStep::eAnim: SeqAnim(anim, ka::HashString(step.name), false); break;
    case NisStep::eAnimNoWait: SeqAnim(anim, ka::HashString(step.name), true); break;
    // Sound steps ignore `which` and play `name` in the script category.
    case NisStep::eSound: SeqSound(step.name, false, kScriptSoundCategory); break;
    case NisStep::eSoundNoWait: SeqSound(step.name, true, kScriptSoundCategory); break;
    // Only the `ms` field is read here; `name` is unused for waits.
    case NisStep::eWait: SeqWait(step.ms); break;
    case NisStep::eShow: m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(anim, true, kStepId)); break;
    case NisStep::eHide: m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(anim, false, kStepId)); break;
    }
}

}  // namespace game
