/*
 * Builds and drives the stealth level's on-screen controls. The constructor makes five tile
 * animations from hudData and one dialog box from the pool's own anim data. All six are centred at
 * (240,136) and registered in the pool's animation engine, and the destructor takes them out
 * again. StylusDown routes each tap to the back, hint or pause button, and StylusUp puts every
 * button back to its rest sequence. Pause and Resume only flip m_bPaused and reset looks; whether
 * the scene is paused is always asked of the GameSceneManager. Create and Destroy keep at most one
 * instance in sm_pInstance.
 */
#include "game/stealth/A1Hud.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Scene.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kOrigin = ka::HashString("Origin");
constexpr std::uint32_t kBack = ka::HashString("Back");
constexpr std::uint32_t kBackPressed = ka::HashString("BackPressed");
constexpr std::uint32_t kPause = ka::HashString("Pause");
constexpr std::uint32_t kPausePressed = ka::HashString("PausePressed");
constexpr std::uint32_t kHint = ka::HashString("Hint");
constexpr std::uint32_t kHintPressed = ka::HashString("HintPressed");
constexpr std::uint32_t kBellBelt = ka::HashString("BellBelt");
constexpr std::uint32_t kSpitball = ka::HashString("Spitball");
constexpr std::uint32_t kPaused = ka::HashString("Paused");
constexpr std::uint32_t kHudSoundCategory = 12u;

// A hidden button never takes a tap, which is how hideButtons turns back and hint off without any
// other check.
bool IsHit(ka::TileAnimation const* button, ka::Vector2 const& position)
{
    return button->IsVisible() && button->HitTest(position);
}

}  // namespace

A1Hud* A1Hud::sm_pInstance = nullptr;

A1Hud* A1Hud::Create(ka::ContextPool* pool, ka::TileAnimData* hudData, bool hideButtons)
{
    // A second Create returns the first instance untouched, so a new level must call Destroy first
    // to get its own hudData and hideButtons.
    if (sm_pInstance == nullptr) {
        sm_pInstance = new A1Hud(pool, hudData, hideButtons);
    }
    return sm_pInstance;
}

void A1Hud::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

A1Hud::A1Hud(ka::ContextPool* pool, ka::TileAnimData* hudData, bool hideButtons)
    : m_pContextPool(pool),
      m_pHintButton(new ka::TileAnimation(hudData)),
      m_pBackButton(new ka::TileAnimation(hudData)),
      m_pPauseButton(new ka::TileAnimation(hudData)),
      m_pBellBeltIcon(new ka::TileAnimation(hudData)),
      m_pSpitballIcon(new ka::TileAnimation(hudData)),
      m_pDialogBox(nullptr),
      m_bPaused(false)
{
    ka::AnimationEngine* const engine = pool->GetAnimationEngine();
    // Each sprite gets the Origin anchor, frame 0 of its sequence held with its current flips, and
    // the same centre position.
    auto const place = [engine](ka::TileAnimation* anim, std::uint32_t sequence) {
        anim->SetAnchor(kOrigin);
        anim->Hold(sequence, 0, anim->GetHFlip(), anim->GetVFlip());
        anim->SetPosition(Fixed(240), Fixed(136));
    };
    std::pair<ka::TileAnimation*, std::uint32_t> const buttons[] = {
        {m_pBackButton, kBack}, {m_pPauseButton, kPause}, {m_pHintButton, kHint}};
    for (auto const& button : buttons) {
        place(button.first, button.second);
        engine->AddAnimation(button.first);
    }
    if (hideButtons) {
        m_pBackButton->SetVisible(false);
        m_pHintButton->SetVisible(false);
    }
    // The bell-belt and spitball icons start hidden; nothing in this class shows them.
    for (auto const& icon : {std::make_pair(m_pBellBeltIcon, kBellBelt), std::make_pair(m_pSpitballIcon, kSpitball)}) {
        place(icon.first, icon.second);
        icon.first->SetVisible(false);
        engine->AddAnimation(icon.first);
    }
    // The box takes "A1_DialogBox" from the pool's anim data map rather than from hudData, and
    // starts held on its "Paused" sequence, hidden.
    m_pDialogBox = new ka::TileAnimation(pool->GetAnimDataMap()->GetAnimData("A1_DialogBox"));
    m_pDialogBox->SetVisible(false);
    m_pDialogBox->SetAnchor(kOrigin);
    m_pDialogBox->SetPosition(Fixed(240), Fixed(136));
    m_pDialogBox->Hold(kPaused, 0, m_pDialogBox->GetHFlip(), m_pDialogBox->GetVFlip());
    engine->AddAnimation(m_pDialogBox);
}

A1Hud::~A1Hud()
{
    // Every animation leaves the engine before any is deleted, so the engine never holds a freed
    // pointer.
    ka::TileAnimation* const anims[] = {m_pHintButton,  m_pBackButton,   m_pPauseButton,
                                        m_pBellBeltIcon, m_pSpitballIcon, m_pDialogBox};
    ka::AnimationEngine* const engine = m_pContextPool->GetAnimationEngine();
    for (ka::TileAnimation* const anim : anims) {
        engine->RemoveAnimation(anim);
    }
    for (ka::TileAnimation* const anim : anims) {
        delete anim;
    }
}

void A1Hud::StylusDown(ka::Vector2 position)
{
    GameSceneManager* const manager = GameSceneManager::Get();
    if (!m_bPaused && IsHit(m_pBackButton, position)) {
        m_pBackButton->Play(kBackPressed, 0);
        // A paused scene is resumed before the exit prompt opens. The press animation plays even
        // when there is no scene manager.
        if (manager != nullptr) {
            if (manager->IsScenePaused()) {
                manager->ResumeScene();
            }
            manager->ExitPrompt();
        }
        return;
    }
    if (!m_bPaused && IsHit(m_pHintButton, position)) {
        m_pHintButton->Play(kHintPressed, 0);
        if (manager != nullptr) {
            // The hint plays only when the current scene is an A1Scene; otherwise the press look
            // is all that happens.
            if (A1Scene* const scene = ka::dynamic_downcast<A1Scene>(manager->GetScene())) {
                scene->PlayHint();
            }
        }
        return;
    }
    // The pause button answers even while m_bPaused is set. It toggles by asking the manager, not
    // m_bPaused: a paused scene is resumed and the box hidden, a running one is paused and the box
    // shown.
    if (IsHit(m_pPauseButton, position)) {
        m_pPauseButton->Play(kPausePressed, 0);
        // The prompt sound plays whenever a sound manager exists, even if there is no scene
        // manager to pause.
        if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
            sounds->Play("h_OROM_PromptSfx_6", kHudSoundCategory, 100u);
        }
        if (manager == nullptr) {
            return;
        }
        if (manager->IsScenePaused()) {
            m_pDialogBox->SetVisible(false);
            manager->ResumeScene();
        } else {
            m_pDialogBox->SetVisible(true);
            manager->PauseScene();
        }
    }
}

void A1Hud::StylusUp(ka::Vector2)
{
    m_pHintButton->Play(kHint, 0);
    m_pBackButton->Play(kBack, 0);
    m_pPauseButton->Play(kPause, 0);
}

void A1Hud::Pause()
{
    // Only the flag changes here; the box is shown by the pause tap itself.
    m_bPaused = true;
}

void A1Hud::Resume()
{
    m_bPaused = false;
    // However the scene was resumed (the pause button, or No on the exit
    // prompt opened over the box), the screen no longer says paused.
    m_pDialogBox->SetVisible(false);
    m_pHintButton->Play(kHint, 0);
    m_pBackButton->Play(kBack, 0);
}

// Empty: the buttons are advanced by the animation engine they were added to.
void A1Hud::Update(std::uint32_t) {}

}  // namespace game
