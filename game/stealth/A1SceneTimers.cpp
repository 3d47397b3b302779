// The level timers of a stealth level, chase music and spoken comments.
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/Light.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Step id given to every sequencer item queued in this file.
constexpr std::uint32_t kStep = 0u;
constexpr std::uint32_t kCategoryVoice = 1u;
constexpr std::uint32_t kCategoryAmbient = 10u;
constexpr std::uint32_t kVolume = 100u;
// Values written to the music level setting: the first while a chase runs, the second when it
// ends.
constexpr std::uint32_t kChaseMusicLevel = 95u;
constexpr std::uint32_t kLevelMusicLevel = 80u;
char const kMusicLevel[] = "Background Music Level";

// Music and stingers by level style (1, 2, 3).
struct StyleMusic {
    char const* stinger;
    char const* chase;
    char const* level;
};
// Rows for styles 1, 2 and 3, taken at style minus one.
StyleMusic const kStyleMusic[] = {
    {"SFX_Grimbolt_LIB_T", "MUS_Grimbolt_LIB_B", "MUS_Grimbolt_LIB_A"},
    {"SFX_Grimbolt_ZAV_T", "MUS_Grimbolt_ZAV_B", "MUS_Grimbolt_ZAV_A"},
    {"SFX_Grimbolt_01T", "MUS_Grimbolt_01B", "MUS_Grimbolt_01A"},
};

StyleMusic const& MusicOf(std::uint32_t style)
{
    // Styles outside 1 to 3 use the third row: style 0 or 4 gives index 2.
    return kStyleMusic[(style >= 1u && style <= 3u ? style : 3u) - 1u];
}

void PlayNow(std::string const& name)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->Play(name, kCategoryAmbient, kVolume);
    }
}

void SetMusicLevel(std::uint32_t level)
{
    if (ka::Settings::s_pSettings != nullptr) {
        ka::Settings::s_pSettings->SetU32Value(kMusicLevel, level);
    }
}

}  // namespace

void A1Scene::OnCommentTimer(std::uint32_t)
{
    // A new random period is drawn on each firing. If it is shorter than the time left, the time
    // left is cut to it, so the shorter period takes effect at once.
    m_CommentTimer.m_rPeriod = Fixed(static_cast<std::int32_t>(15u + ka::GameHost::GetRandomU32(31u)));
    if (m_CommentTimer.m_rPeriod < m_CommentTimer.m_rRemaining) {
        m_CommentTimer.m_rRemaining = m_CommentTimer.m_rPeriod;
    }
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        SayLine(dialogue->m_IdleCommentLines.GetNext());
    }
}

void A1Scene::OnInteractCommentTimer(std::uint32_t) {}

void A1Scene::OnTrainWhistleTimer(std::uint32_t)
{
    // Does nothing when the level has no whistles, and the same holds for idle monster sounds
    // below.
    if (m_TrainWhistles.Size() != 0u) {
        PlayNow(m_TrainWhistles.GetNext());
    }
}

void A1Scene::OnIdlePennantTimer(std::uint32_t)
{
    HighlightPennant(false);
}

void A1Scene::OnLightHintTimer(std::uint32_t) {}

void A1Scene::OnDoorVOTimer(std::uint32_t) {}

void A1Scene::OnIdleMonsterSfxTimer(std::uint32_t)
{
    if (m_IdleMonsterLines.Size() != 0u) {
        PlayNow(m_IdleMonsterLines.GetNext());
    }
}

// Queued rather than played, so the line waits for the sequencer items already queued.
void A1Scene::SayLine(std::string const& line, std::uint32_t category)
{
    m_Sequencer.AppendItem(new kafw::PlaySoundSeqItem(line, category, kStep, false, kVolume));
}

// While an interaction comment is pending, the tutorial plays instead. Otherwise a line is said
// only when the timer is inactive, and the timer is then restarted.
void A1Scene::OnInteractionComment()
{
    if (m_bInteractCommentPending) {
        PlayTutorial(a1::tutorial::kInteraction);
    } else if (!m_InteractCommentTimer.m_bActive) {
        if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
            SayLine(dialogue->m_InteractionLines.GetNext());
        }
        m_InteractCommentTimer.m_rRemaining = m_InteractCommentTimer.m_rPeriod;
        m_InteractCommentTimer.m_bActive = true;
    }
    // An activated prop can set a train going.
    PlayTrainLoopIfRunning();
}

void A1Scene::OnBellBeltComment()
{
    SayLine(m_bPlayerIsPello ? "GVPL082" : "GVBR056");
}

// Music and the pending comment start only for the first chaser, because the set is tested before
// the enemy is inserted.
void A1Scene::OnChaseStarted(Enemy* enemy)
{
    if (enemy->HasLight()) {
        enemy->GetLight()->m_pTexture = &m_AlarmTexture;
        enemy->GetLight()->Invalidate();
    }
    if (m_ChasingEnemies.empty()) {
        StartChaseMusic();
        if (m_bChaseCommentPending) {
            m_bChaseCommentPending = false;
            SayLine("GVNA158");
        }
    }
    m_ChasingEnemies.insert(enemy);
}

// The level music returns only when the last chasing enemy has ended its chase.
void A1Scene::OnChaseEnded(Enemy* enemy)
{
    if (enemy->HasLight()) {
        enemy->GetLight()->m_pTexture = &m_GlowTexture;
        enemy->GetLight()->Invalidate();
    }
    m_ChasingEnemies.erase(enemy);
    if (m_ChasingEnemies.empty()) {
        StopChaseMusic();
    }
}

// Queued in order: the chase line (except for style 3), the stinger, a 1000 ms wait, then the
// chase music. The music level is set at once, before any of them plays.
void A1Scene::StartChaseMusic()
{
    SetMusicLevel(kChaseMusicLevel);
    StyleMusic const& music = MusicOf(m_iLevelStyle);
    if (m_iLevelStyle != 3u) {
        SayLine(m_ChaseLines.GetNext(), kCategoryAmbient);
    }
    m_Sequencer.AppendItem(new kafw::PlaySoundSeqItem(music.stinger, kCategoryAmbient, kStep, true, kVolume));
    m_Sequencer.AppendItem(new kafw::WaitSeqItem(1000u, kStep));
    QueueMusic(music.chase);
}

void A1Scene::StopChaseMusic()
{
    SetMusicLevel(kLevelMusicLevel);
    QueueMusic(MusicOf(m_iLevelStyle).level);
}

// The switch of music is queued, so it happens only after the items queued earlier have finished.
void A1Scene::QueueMusic(char const* name)
{
    m_Sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<std::string>(
        &kafw::ClassFuncWithParam<A1Scene, std::string, &A1Scene::PlayBackgroundMusic>, this, name, kStep));
}

void A1Scene::PlayBackgroundMusic(std::string name)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        sounds->PlayBackgroundMusic(name, false);
    }
}

// Shows the popup, plays "Up", then a line sequence whose animation raises the voice callback,
// then "Down", and hides it again. When no dialogue exists, the line step is left out.
void A1Scene::CommentComplete()
{
    // The popup's animation raises the callback that starts the spoken line.
    m_Sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pPopupAnim, true, kStep));
    m_Sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(m_pPopupAnim, "Up", 0, false, kStep));
    if (A1Dialogue* const dialogue = A1Dialogue::Get()) {
        std::string const line = dialogue->m_PopupCommentLines.GetNext();
        m_Sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(m_pPopupAnim, line, 0, false, kStep));
    }
    m_Sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(m_pPopupAnim, "Down", 0, false, kStep));
    m_Sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pPopupAnim, false, kStep));
}

}  // namespace game
