// Tutorials, the hint button and the highlight animations of a stealth level.
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/Logger.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Bed.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Collectable.h"
#include "game/stealth/DuckMusicSeqItem.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/Gong.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Player.h"
#include "game/stealth/SimpleInteractable.h"

#include <cstdint>
#include <vector>

namespace game {

namespace {

using a1::AgentsOf;
using a1::Flat;
using a1::Setting;

// Fixed point with 16 fractional bits, so Fixed(296) holds the whole number 296 and a raw value of
// 0x10000 is 1.0.
typedef ka::FixedPoint<long, 16u> Fixed;

// Step ids: skippable by a tap, hint and warning lines, music ducking.
constexpr std::uint32_t kStep = 0u;
constexpr std::uint32_t kSkippable = 1u;
// Every hint item carries this id, so PlayHint can cancel the whole previous hint with one
// TerminateItemID call.
constexpr std::uint32_t kHintStep = 5u;
// Each duck and unduck step carries this id, apart from the ids used by tutorial lines and hints.
constexpr std::uint32_t kDuckStep = 666u;

constexpr std::uint32_t kCategoryVoice = 1u;
constexpr std::uint32_t kCategoryHud = 8u;
constexpr std::uint32_t kVolume = 100u;
constexpr std::uint32_t kHighlightDepth = 296u;
// Only save indexes below 20 have a saved flag; a tutorial with a higher index never reads or
// writes one, so it is never skippable.
constexpr std::uint32_t kSaveFlags = 20u;

constexpr std::uint32_t kOrigin = ka::HashString("Origin");
constexpr std::uint32_t kHighlightSequence = ka::HashString("MediumHighlight");

using namespace a1::tutorial;

// Ids that neither freeze play nor lock input.
bool PlaysAlong(std::uint32_t id)
{
    // Every other id locks input, pauses gameplay and clears the player's move queue in
    // PlayTutorial before its script runs.
    return id == kIntro || id == kChase || id == kPennantLeft || id == kInteraction;
}

// Where each kind of object is highlighted.
ka::Vector3 HighlightPositionOf(PickupBase* pickup)
{
    return pickup->GetHighlightPosition();
}
ka::Vector3 HighlightPositionOf(InteractableBase* prop)
{
    return prop->GetHighlightPosition();
}
ka::Vector3 HighlightPositionOf(ka::Character* character)
{
    return character->GetPosition();
}

// Every visible, enabled object of type T in the arena gets a highlight.
template <typename T, typename Arena>
void HighlightEvery(A1Scene& scene, Arena const& arena)
{
    // Objects that are hidden, have no animation or are disabled are skipped. The check happens
    // when this runs, so a deferred Script step sees the arena as it is when the step runs, not as
    // it was when the step was queued.
    for (T* const object : AgentsOf<T>(arena)) {
        ka::TileAnimation* const anim = object->GetTileAnimation();
        if (anim != nullptr && anim->IsVisible() && object->IsEnabled()) {
            scene.Highlight(Flat(HighlightPositionOf(object)));
        }
    }
}

// The first agent of type T with the name, or null.
template <typename T, typename Arena>
T* Named(Arena const& arena, char const* name)
{
    // Names are compared as hashes, and the first match in the arena's order wins; any later agent
    // with the same name is ignored.
    for (T* const agent : AgentsOf<T>(arena)) {
        if (agent->GetName() == ka::HashString(name)) {
            return agent;
        }
    }
    return nullptr;
}

// The script builder: every step goes to the end of the scene's sequencer.
class Script {
public:
    // A Script holds only references, so several Script objects on one scene append to the same
    // queue. Their steps interleave in call order, which is how PlayTutorial wraps the steps of
    // QueueTutorialScript.
    explicit Script(A1Scene& scene) : m_rScene(scene), m_rSequencer(scene.m_Sequencer) {}

    void Say(std::string const& line, std::uint32_t id, bool wait = true)
    {
        // The item's fourth argument is wait inverted. With the default, later items wait for the
        // line to end; Say(line, id, false) lets them start while it plays.
        m_rSequencer.AppendItem(new kafw::PlaySoundSeqItem(line, kCategoryVoice, id, !wait, kVolume));
    }
    void Wait(std::uint32_t ms, std::uint32_t id) { m_rSequencer.AppendItem(new kafw::WaitSeqItem(ms, id)); }
    void Play(ka::TileAnimation* anim, char const* sequence, std::int32_t frame, bool wait, std::uint32_t id)
    {
        m_rSequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(anim, sequence, frame, !wait, id));
    }
    void Visible(ka::TileAnimation* anim, bool visible, std::uint32_t id)
    {
        m_rSequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(anim, visible, id));
    }
    // Plays the sequence on the popup without waiting and shows it.
    void Show(ka::TileAnimation* popup, char const* sequence)
    {
        Play(popup, sequence, 0, false, kSkippable);
        Visible(popup, true, kSkippable);
    }
    // Plays the sequence from its second frame to its end, then hides the popup.
    void Hide(ka::TileAnimation* popup, char const* sequence, bool thenInvisible = true)
    {
        // Starts from frame 1 and waits, so the steps after it begin only when the hide sequence
        // ends. kSpitball passes false to keep the popup visible for a later Visible step.
        Play(popup, sequence, 1, true, kStep);
        if (thenInvisible) {
            Visible(popup, false, kStep);
        }
    }
    void Highlight(ka::Vector3 const& at, std::uint32_t id = kSkippable)
    {
        // The position is flattened when the step is queued, so a target that moves later is still
        // highlighted where it was at that moment.
        m_rSequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<ka::Vector2>(
            &kafw::ClassFuncWithParam<A1Scene, ka::Vector2, &A1Scene::Highlight>, &m_rScene, Flat(at), id));
    }
    template <typename T>
    void HighlightAll()
    {
        // The lambda captures the scene pointer, not the Script, because the Script lives only
        // during the queuing call; the arena scan is put off until the step runs.
        A1Scene* const scene = &m_rScene;
        Call([scene] { scene->HighlightObjectsAutomaticArena<T>(); }, kSkippable);
    }
    void Clear()
    {
        // Tagged kStep, so every highlight, including those queued by other scripts, is removed
        // when this step runs.
        m_rSequencer.AppendItem(
            new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A1Scene, &A1Scene::RemoveHighlights>, &m_rScene, kStep));
    }
    void Call(boost::function<void()> const& function, std::uint32_t id)
    {
        m_rSequencer.AppendItem(new kafw::FunctionSeqItem(function, id));
    }
    void Duck(bool duck) { m_rSequencer.AppendItem(new DuckMusicSeqItem(duck, kDuckStep)); }
    void Gameplay(bool resume, std::uint32_t id)
    {
        typedef kafw::ClassFuncSeqItemWithParam<bool> Step;
        // Both branches pass true; only the bound method differs.
        m_rSequencer.AppendItem(resume ? new Step(&kafw::ClassFuncWithParam<A1Scene, bool, &A1Scene::ResumeGameplay>,
                                                  &m_rScene, true, id)
                                       : new Step(&kafw::ClassFuncWithParam<A1Scene, bool, &A1Scene::PauseGameplay>,
                                                  &m_rScene, true, id));
    }
    void Skippable(bool skippable)
    {
        m_rSequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<A1Scene, bool, &A1Scene::SetTutorialSkippable>, &m_rScene, skippable, kStep));
    }
    void UnlockInput()
    {
        // Bound through the ka::Scene base because UnlockInput is a ka::Scene member.
        ka::Scene* const scene = &m_rScene;
        m_rSequencer.AppendItem(
            new kafw::ClassFuncSeqItem(&kafw::ClassFunc<ka::Scene, &ka::Scene::UnlockInput>, scene, kSkippable));
    }

private:
    A1Scene& m_rScene;
    kafw::Sequencer& m_rSequencer;
};

}  // namespace

// Returns false and queues nothing when tutorials are skipped by setting or this id is already
// spent. Otherwise it marks the id spent, decides whether a tap may skip it, freezes play for most
// ids, and queues these steps in order: duck, the script, restore, unskippable, unduck.
bool A1Scene::PlayTutorial(std::uint32_t id)
{
    if (Setting("Skip Tutorials")) {
        return false;
    }
    // An id outside the table is added as spent and never plays.
    std::pair<bool, std::uint32_t>& entry = s_FirstTutorialPerPowerMap[id];
    if (!entry.first) {
        return false;
    }
    entry.first = false;
    m_bTutorialSkippable = false;
    // A tutorial is skippable only if its saved flag is already set from an earlier play, and the
    // flag is then set. For example, with entry.second 3 the code reads and then writes the byte
    // at kA1TutorialPlayed + 3.
    if (GameSaveGame* const save = GameSaveGame::s_pSaveGame) {
        if (entry.second < kSaveFlags) {
            std::size_t const offset = GameSaveGameData::kA1TutorialPlayed + entry.second;
            m_bTutorialSkippable = save->Record().U8(offset) != 0u;
            save->Record().SetU8(offset, 1u);
        }
    }

    if (!PlaysAlong(id)) {
        LockInput();
        PauseGameplay(true);
        if (m_pPlayer != nullptr) {
            m_pPlayer->ClearMoveQueue();
        }
    }

    Script script(*this);
    script.Duck(true);
    // Queued between the two duck steps, so the music stays lowered for the whole script.
    QueueTutorialScript(id);

    // E1 by default; E2 leaves input alone, E3 leaves play frozen too.
    if (id != kScareCard) {
        // kScareCard gets neither step, so it leaves play paused and input locked. kIntro, kChase
        // and kInteraction resume play without an unlock step. Every other id gets both.
        if (id != kIntro && id != kChase && id != kInteraction) {
            script.UnlockInput();
        }
        script.Gameplay(true, kStep);
    }
    // m_bTutorialSkippable was set at once above, but this reset is queued, so the tap-to-skip
    // setting lasts only while this tutorial's steps play.
    script.Skippable(false);
    script.Duck(false);
    return true;
}

// Appends only the tutorial's own steps. With no dialogue, or an id with no case, nothing is
// queued, and PlayTutorial's surrounding steps still run.
void A1Scene::QueueTutorialScript(std::uint32_t id)
{
    A1Dialogue* const dialogue = A1Dialogue::Get();
    if (dialogue == nullptr) {
        return;
    }
    A1Dialogue const& d = *dialogue;
    Script script(*this);
    // The lambdas capture this raw pointer and act on the scene whenever the sequencer reaches
    // them.
    A1Scene* const scene = this;
    switch (id) {
    case kStylus:
        // The stylus is placed now, at the player's position at queue time, not when it is shown.
        if (m_pPlayer != nullptr) {
            ka::Vector3 const at = m_pPlayer->GetPosition();
            m_pStylusAnim->SetPosition(at.x, at.y);
        }
        script.Say(d.m_sNA149A, kSkippable);
        script.Clear();
        script.Show(m_pStylusAnim, "Show");
        script.Say(d.m_sNA150A, kSkippable);
        script.Play(m_pStylusAnim, "MoveLine", 0, false, kSkippable);
        script.Wait(700u, kSkippable);
        script.Say(d.m_sNA151, kSkippable);
        script.Wait(700u, kSkippable);
        // Tagged kStep, so the stylus is hidden at the end as well.
        script.Visible(m_pStylusAnim, false, kStep);
        break;
    case kCollectables:
        script.HighlightAll<Collectable>();
        script.Say(d.m_sNA153A, kSkippable);
        script.Clear();
        break;
    case kPennants:
    case kPennantLeft: {
        if (id == kPennants) {
            script.Show(m_pToolsPopupAnim, "ShowPennant");
        }
        // AllowCollect is checked at queue time, and each collectable pennant gets its own kStep
        // highlight, unlike the deferred HighlightAll.
        for (Pennant* const pennant : AgentsOf<Pennant>(m_pAutomaticArena)) {
            if (pennant->AllowCollect(nullptr)) {
                script.Highlight(pennant->GetHighlightPosition(), kStep);
            }
        }
        script.Say(id == kPennants ? d.m_sNA155 : d.m_sNA156, kStep);
        if (id == kPennants) {
            script.Hide(m_pToolsPopupAnim, "HidePennant");
        }
        script.Clear();
        break;
    }
    case kScareSim:
        script.Say(d.m_sNA177, kSkippable);
        script.Call([scene] { scene->HighlightFearMeter(); }, kSkippable);
        script.Say(d.m_sNA178, kSkippable);
        script.HighlightAll<SimpleInteractable>();
        script.HighlightAll<LightInteractable>();
        script.Say(d.m_sNA179, kSkippable);
        script.Clear();
        script.Say(d.m_sNA180, kSkippable);
        script.HighlightAll<Bed>();
        script.Wait(2000u, kSkippable);
        script.Clear();
        script.Say(d.m_sNA181, kSkippable);
        // The last line does not wait, so the resume steps that PlayTutorial queues next run while
        // it plays.
        script.Say(d.m_sNA182, kSkippable, false);
        break;
    case kLight:
        script.Say(d.m_sNA183, kSkippable);
        script.Say(d.m_sNA315, kSkippable);
        break;
    case kSpitball: {
        script.Show(m_pToolsPopupAnim, "ShowSpitball");
        script.HighlightAll<Candle>();
        script.Say(d.m_sNA168, kSkippable);
        // The popup stays visible during the stylus tap; it is hidden by the Visible step after
        // the tap.
        script.Hide(m_pToolsPopupAnim, "HideSpitball", false);
        std::vector<Candle*> const candles = AgentsOf<Candle>(m_pAutomaticArena);
        // With no candle the stylus is neither moved nor shown, but the Tap sequence is still
        // queued.
        if (!candles.empty()) {
            ka::Vector3 const at = candles.front()->GetPosition();
            m_pStylusAnim->SetPosition(at.x, at.y);
            script.Show(m_pStylusAnim, "Show");
        }
        script.Play(m_pStylusAnim, "Tap", 0, true, kSkippable);
        script.Visible(m_pToolsPopupAnim, false, kStep);
        script.Visible(m_pStylusAnim, false, kStep);
        script.Clear();
        break;
    }
    case kBellBelt:
        script.Show(m_pToolsPopupAnim, "ShowBelt");
        // Enemies come from the main arena; every other HighlightAll here scans the automatic
        // arena.
        script.Call([scene] { scene->HighlightObjectsGlobalArena<Enemy>(); }, kSkippable);
        script.Say(d.m_sNA171B, kSkippable);
        script.Say(d.m_sNA171A, kSkippable);
        script.Hide(m_pToolsPopupAnim, "HideBelt");
        script.Clear();
        break;
    case kBearRug:
        // If no rug is named "Tutorial", the line plays with nothing highlighted.
        if (BearRug* const rug = Named<BearRug>(m_pAutomaticArena, "Tutorial")) {
            script.Highlight(rug->GetPosition());
        }
        script.Say(d.m_sNA174, kSkippable);
        script.Clear();
        break;
    case kEnemyIntro:
    case kEnemy: {
        if (id == kEnemyIntro) {
            script.Say(d.m_sNA158A, kSkippable);
            script.Clear();
        }
        if (Enemy* const enemy = Named<Enemy>(m_pMainArena, "Tutorial")) {
            script.Highlight(enemy->GetPosition());
        }
        if (id == kEnemyIntro) {
            script.Say(d.m_sNA363A, kSkippable);
            script.Say(d.m_sNA158, kSkippable);
        } else {
            script.Say(d.m_sNA159, kSkippable);
        }
        script.Clear();
        // Set when this step runs. The kChase case reads it at queue time to decide whether to
        // queue its two lines.
        script.Call([scene] { scene->m_bChaseCommentPending = true; }, kStep);
        break;
    }
    case kProps:
        script.Say(d.m_sNA162, kSkippable);
        script.HighlightAll<SimpleInteractable>();
        script.Say(d.m_sNA163, kSkippable);
        script.Clear();
        // Raised after kProps; the kInteraction script drops it again once its lines have played.
        script.Call([scene] { scene->m_bInteractCommentPending = true; }, kStep);
        break;
    case kActivityDoor:
        if (ActivityDoor* const door = Named<ActivityDoor>(m_pAutomaticArena, "TutorialDoor")) {
            script.Highlight(door->GetPosition());
        }
        script.Say(d.m_sNA166, kSkippable);
        script.Say(d.m_sNA167, kSkippable);
        script.Clear();
        break;
    case kScareCard:
        script.Say(d.m_sNA145, kSkippable);
        break;
    case kSouvenir:
        script.Show(m_pToolsPopupAnim, "ShowSouvenir");
        script.Say(d.m_sNA074, kSkippable);
        script.Say(d.m_sNA075, kSkippable);
        script.Hide(m_pToolsPopupAnim, "HideSouvenir");
        break;
    case kToken:
        script.Show(m_pToolsPopupAnim, "ShowCoin");
        script.Say(d.m_sNA147, kSkippable);
        script.Hide(m_pToolsPopupAnim, "HideCoin");
        break;
    case kIntro:
        script.Say(dialogue->m_TutorialIntroLines.GetNext(), kSkippable);
        break;
    case kChase:
        // Read while queuing, so without an earlier enemy tutorial kChase queues nothing but
        // PlayTutorial's resume steps.
        if (m_bChaseCommentPending) {
            script.Say(d.m_sNA124, kStep);
            script.Say(d.m_sNA161, kStep);
        }
        break;
    case kGongs:
        script.HighlightAll<Gong>();
        script.Say(d.m_sNA384, kSkippable);
        script.Clear();
        script.Say(d.m_sNA385, kSkippable);
        break;
    case kInteraction:
        script.Say(d.m_sNA119, kSkippable);
        script.Say(d.m_sNA164, kSkippable);
        script.Call([scene] { scene->m_bInteractCommentPending = false; }, kStep);
        break;
    default:
        break;
    }
}

// Does nothing while the scene or gameplay is paused. Otherwise it cancels any hint still queued
// and queues the button sound and the next hint line under kHintStep. On scare-sim levels it also
// restarts the fear meter's inactivity timer. It then logs the hint and awards an achievement.
void A1Scene::PlayHint()
{
    if (IsPaused() || m_bGameplayPaused) {
        return;
    }
    // A second tap during a hint replaces the old hint instead of stacking a new one after it.
    m_Sequencer.TerminateItemID(kHintStep, true);
    A1Dialogue* const dialogue = A1Dialogue::Get();
    if (dialogue != nullptr) {
        std::string const line = dialogue->m_HintLines.GetNext();
        // A false fourth argument means each sound waits for the one before it, as Script::Say
        // does with wait true.
        m_Sequencer.AppendItem(
            new kafw::PlaySoundSeqItem("h_OROM_HintButtonSfx_6", kCategoryHud, kHintStep, false, kVolume));
        m_Sequencer.AppendItem(new kafw::PlaySoundSeqItem(line, kCategoryVoice, kHintStep, false, kVolume));
        // This gives the same pairing as the kLight tutorial: when m_sNA183 comes up as a hint,
        // m_sNA315 follows it.
        if (line == dialogue->m_sNA183) {
            m_Sequencer.AppendItem(
                new kafw::PlaySoundSeqItem(dialogue->m_sNA315, kCategoryVoice, kHintStep, false, kVolume));
        }
    }
    if (m_bScareSimLevel && m_pFearMeter != nullptr) {
        // Restarts the timer from its full period, the same way ActivityDoor and BearRug restart
        // theirs.
        m_pFearMeter->m_InactiveTimer.m_rRemaining = m_pFearMeter->m_InactiveTimer.m_rPeriod;
        m_pFearMeter->m_InactiveTimer.m_bActive = true;
    }
    if (kafw::Logger* const logger = kafw::Logger::sm_pInstance) {
        logger->LogHint(1u, "");
    }
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->AwardAchievement(GameBadge::eGameAchievement2);
    }
}

// Each call creates a looping highlight, adds it to the world engine and records it in
// m_HighlightAnims. It stays until RemoveHighlights runs.
void A1Scene::Highlight(ka::Vector2 position)
{
    ka::TileAnimation* const anim = new ka::TileAnimation(m_AnimDataMap.GetAnimData("A1_UniversalHighlight"));
    anim->SetPosition(position);
    anim->SetDepth(Fixed(kHighlightDepth));
    anim->SetAnchor(kOrigin);
    anim->Play(kHighlightSequence, 0);
    anim->m_bLooping = true;
    m_WorldAnimationEngine.AddAnimation(anim);
    m_HighlightAnims.push_back(anim);
}

void A1Scene::RemoveHighlights()
{
    // On an empty list this does nothing, so repeated Clear steps do no harm.
    while (!m_HighlightAnims.empty()) {
        ka::TileAnimation* const anim = m_HighlightAnims.front();
        m_HighlightAnims.pop_front();
        // Removed from the engine before it is deleted, so the engine keeps no pointer to freed
        // memory.
        m_WorldAnimationEngine.RemoveAnimation(anim);
        delete anim;
    }
}

void A1Scene::HighlightFearMeter()
{
    // Does nothing on a level without a fear meter.
    if (m_pFearMeter != nullptr) {
        for (int i = 0; i < 3; ++i) {
            m_pFearMeter->Highlight();
        }
    }
}

template <typename T>
void A1Scene::HighlightObjectsAutomaticArena()
{
    HighlightEvery<T>(*this, m_pAutomaticArena);
}

template <typename T>
void A1Scene::HighlightObjectsGlobalArena()
{
    HighlightEvery<T>(*this, m_pMainArena);
}

// The templates are defined only in this file, so only these types can be used from other files,
// including through Script::HighlightAll and the Call lambdas.
template void A1Scene::HighlightObjectsAutomaticArena<Collectable>();
template void A1Scene::HighlightObjectsAutomaticArena<Pennant>();
template void A1Scene::HighlightObjectsAutomaticArena<LightInteractable>();
template void A1Scene::HighlightObjectsAutomaticArena<Gong>();
template void A1Scene::HighlightObjectsAutomaticArena<SimpleInteractable>();
template void A1Scene::HighlightObjectsAutomaticArena<Bed>();
template void A1Scene::HighlightObjectsAutomaticArena<Candle>();
template void A1Scene::HighlightObjectsGlobalArena<Enemy>();

// Queues a deferred pennant highlight, then either the pennant line and 1 s or a bare 2.5 s, and
// then a Clear step that also removes highlights queued by others.
void A1Scene::HighlightPennant(bool withLine)
{
    A1Scene* const scene = this;
    Script script(*this);
    script.Call([scene] { scene->HighlightObjectsAutomaticArena<Pennant>(); }, kSkippable);
    if (withLine) {
        // With no dialogue the line is dropped, but the 1 s wait still runs.
        if (A1Dialogue const* const dialogue = A1Dialogue::Get()) {
            script.Say(dialogue->m_sNA155, kSkippable);
        }
        script.Wait(1000u, kSkippable);
    } else {
        script.Wait(2500u, kSkippable);
    }
    script.Clear();
}

void A1Scene::SetTutorialSkippable(bool skippable)
{
    m_bTutorialSkippable = skippable;
}

}  // namespace game
