/*
 * Builds the deduction game's voice-line tables and supplies the small sound, animation and
 * game-mode helpers the items and scene call. A3Dialogue copies each property's row of ids into
 * its question sets, gathers the wrong-answer lines by pointer and fills a shuffled win list whose
 * length depends on the locale. The helpers look up the global sound manager and scene manager on
 * each call and fall back when either is absent.
 */
#include "game/minigames/A3Data.h"

#include "game/shell/GameSceneManager.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/Sequencer.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "platform/RazSystem.h"

#include <algorithm>

namespace game {

namespace {

const std::size_t kWinLines = 12;
const std::size_t kBritishWinLines = 9;

// Question, yes, after yes, no, after no, yes redundant, no redundant.
char const* const kQuestionSets[MonsterProperty::eCount][7] = {
    {"GVNA200", "GVNA201", "GVNA202", "GVNA203", "GVNA204", "", ""},
    {"GVNA250", "GVNA251", "GVNA252", "GVNA253", "GVNA254", "GVNA352A", "GVNA369"},
    {"GVNA245", "GVNA246", "GVNA247", "GVNA248", "GVNA249", "GVNA352A", "GVNA370"},
    {"GVNA255", "GVNA256", "GVNA257", "GVNA258", "GVNA259", "GVNA352A", "GVNA371"},
    {"GVNA215", "GVNA216", "GVNA217", "GVNA218", "GVNA219", "", ""},
    {"GVNA230", "GVNA231", "GVNA232", "GVNA233", "GVNA234", "", ""},
    {"GVNA235", "GVNA236", "GVNA237", "GVNA238", "GVNA239", "", ""},
    // The hat is no colour: its redundant no-line is never played.
    {"GVNA240", "GVNA241", "GVNA242", "GVNA243", "GVNA244", "GVNA352A", ""},
    {"GVNA220", "GVNA221", "GVNA222", "GVNA223", "GVNA224", "", ""},
    {"GVNA225", "GVNA226", "GVNA227", "GVNA228", "GVNA229", "", ""},
};

}  // namespace

A3Dialogue::A3Dialogue()
{
    for (std::size_t p = 0; p < MonsterProperty::eCount; ++p) {
        char const* const* const ids = kQuestionSets[p];
        // Empty ids become empty strings, which A3MonsterQuestion::Voice skips, so a property
        // without a redundant line queues nothing for it.
        m_QuestionSets[p] = A3MonsterQuestionSet{ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6]};
    }
    // Pointers into this object's own members; with copying deleted they stay valid for the
    // object's lifetime.
    m_WrongAnswerLines = {&m_sWrongAnswer1, &m_sWrongAnswer2, &m_sWrongAnswer3};
    bool const british = RAZ::CSystem().GetLocale().compare("en-gb") == 0;
    // The count is taken from the front of m_sActivityWin, so 9 keeps entries 0 to 8.
    std::size_t const lines = british ? kBritishWinLines : kWinLines;
    for (std::size_t i = 0; i < lines; ++i) {
        m_ActivityWinList.Add(&m_sActivityWin[i]);
    }
    m_ActivityWinList.Shuffle();
}

std::string const& A3Dialogue::SublevelLine(std::uint32_t sublevel) const
{
    // Clamps to 1 to 5, then shifts to a zero-based index: 0 and 1 give 0, 3 gives 2, 9 gives 4.
    std::uint32_t const index = std::min<std::uint32_t>(std::max<std::uint32_t>(sublevel, 1u), 5u) - 1u;
    return m_sSublevel[index];
}

namespace a3 {

char const kDeadClickSound[] = "h_OROM_DeadClickSfx_6";

char const* RandomFlipReminder()
{
    static char const* const kFlipReminders[] = {"GVNA347", "GVNA348", "GVNA349", "GVNA350"};
    return kFlipReminders[ka::GameHost::GetRandomU32(4)];
}

// Argument order differs from MemoryStep: stepId comes before dontWait here and after it there.
kafw::SequencerItem* VoiceStep(std::string const& id, std::uint32_t stepId, bool dontWait)
{
    return new kafw::PlayStreamingSoundSeqItem(id.c_str(), kVoiceCategory, stepId, dontWait, kPriority);
}

kafw::SequencerItem* MemoryStep(std::string const& name, bool dontWait, std::uint32_t stepId)
{
    return new kafw::PlayMemorySoundSeqItem(name.c_str(), kEffectCategory, stepId, dontWait, kPriority);
}

void QueuePlay(kafw::Sequencer& sequencer, ka::TileAnimation* anim, char const* sequence)
{
    std::uint32_t const hash = ka::HashString(sequence);
    // Checks the same hash the step would use, so a null animation or a missing sequence queues
    // nothing.
    if (anim != nullptr && anim->HasSequence(hash)) {
        sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(anim, hash, 0, false, 0));
    }
}

void PlayDirect(std::string const& name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        // The third argument is kPriority, the same value the sequenced sound steps use.
        ka::SoundManager::sm_pInstance->Play(name, category, kPriority);
    }
}

bool StoryMode()
{
    GameSceneManager const* const manager = GameSceneManager::Get();
    // A missing scene manager counts as story mode, while LeadIsPello below treats it as false.
    return manager == nullptr || manager->GetGameMode() == GameSceneManager::eGameModeStory;
}

bool LeadIsPello()
{
    GameSceneManager const* const manager = GameSceneManager::Get();
    return manager != nullptr && manager->m_bLeadIsPello;
}

}  // namespace a3

}  // namespace game
