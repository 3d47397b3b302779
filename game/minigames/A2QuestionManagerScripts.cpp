// The memory match's two how-to-play scripts and their skip.
#include "game/minigames/A2QuestionManager.h"

#include "engine/core/Settings.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/FunctionSeqItem.h"
#include "game/minigames/A2Scene.h"
#include "game/shell/GameSaveGame.h"

#include <boost/bind/bind.hpp>

namespace game {

namespace {

// Length in ms of each fade out and in around the change to the real board.
constexpr std::uint32_t kFadeMs = 1000;

}  // namespace

void A2QuestionManager::Instruction()
{
    GameQuestionManager::Instruction();
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    // Without settings the pause is 0 and the steps follow each other directly.
    std::uint32_t const t = settings != nullptr ? settings->GetU32Value("TimeBetweenVOsInHTP") : 0u;
    // Locked until SeqRealBoard's UnlockInput, and releases stay ignored until WaitForAnswer.
    m_pScene->LockInput();
    m_pScene->m_bIgnoreStylusUp = true;
    m_pScene->ShowTrainingOverlay(true);

    SeqVoice(m_Dialogue.m_sHTPIntro);
    SeqWait(static_cast<int>(t));
    // Cleared first; if neither flag is due, only the intro and outro play before the board.
    m_eScript = eNoScript;
    if (sm_bFirstHTP) {
        sm_bFirstHTP = false;
        m_eScript = eFirstScript;
        SeqFirstScript(t);
    } else if (sm_bSecondHTP) {
        sm_bSecondHTP = false;
        m_eScript = eSecondScript;
        SeqSecondScript(t);
    }
    SeqVoice(m_Dialogue.m_sHTPOutro);
    SeqRealBoard();
}

void A2QuestionManager::SkipHTP()
{
    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        return;
    }
    // For eNoScript this picks the second flag, but the check below returns before it matters.
    std::size_t const stored =
        m_eScript == eFirstScript ? GameSaveGameData::kA2TutorialOne : GameSaveGameData::kA2TutorialTwo;
    // Only a script the child has watched to its end may be skipped.
    if (m_eScript == eNoScript || save->Record().U8(stored) == 0u) {
        return;
    }
    // Cleared so that a further press returns early.
    m_eScript = eNoScript;
    // Drops the rest of the queued script, then queues the board afresh.
    m_sequencer.Empty();
    SeqRealBoard();
}

void A2QuestionManager::SeqRealBoard()
{
    A2Scene* const scene = m_pScene;
    // The overlay and tiles are swapped while the screen is faded out; input and HTPDone follow
    // the fade in.
    SeqFade(false, kFadeMs);
    SeqCall(boost::bind(&A2Scene::ShowTrainingOverlay, scene, false));
    SeqCall(boost::bind(&A2Scene::SetupTiles, scene, false));
    SeqFade(true, kFadeMs);
    SeqCall(boost::bind(&A2Scene::UnlockInput, scene));
    SeqCall(boost::bind(&A2Scene::HTPDone, scene));
    SeqState(eWaitForAnswer);
}

void A2QuestionManager::SeqCall(boost::function<void()> const& function)
{
    SeqSequenceItem(new kafw::FunctionSeqItem(function, 0));
}

void A2QuestionManager::SeqWaitForTap()
{
    // The sequencer holds here until GetTileTappedInHTP returns true.
    SeqRetBoolFunction(new kafw::ClassCheckBoolFuncSeqItem(
        &kafw::ClassReturnFunc<A2Scene, &A2Scene::GetTileTappedInHTP>, m_pScene, true, 0));
}

void A2QuestionManager::SeqPairTap(std::string const& line, bool first, int wait)
{
    A2Scene* const scene = m_pScene;
    // Four waits of the pause: with t = 500 that is 2000 ms beyond the line and the tap.
    SeqVoice(line);
    SeqWait(wait);
    SeqCall(boost::bind(&A2Scene::FindTileForHTP, scene, first, A2Scene::eNone));
    SeqWait(wait);
    SeqCall(boost::bind(&A2Scene::TapTileForHTP, scene));
    SeqWaitForTap();
    SeqCall(boost::bind(&A2Scene::MatchTileForHTP, scene));
    SeqWait(wait);
    SeqWait(wait);
}

void A2QuestionManager::SeqFirstScript(std::uint32_t t)
{
    A2Scene* const scene = m_pScene;
    int const wait = static_cast<int>(t);
    SeqPairTap(m_Dialogue.m_sHTP1First, true, wait);
    SeqPairTap(m_Dialogue.m_sHTP1Second, false, wait);
    // The tiles over the key are faded with true before the line and with false after it.
    SeqCall(boost::bind(&A2Scene::FadeTilesOverKey, scene, true));
    SeqVoice(m_Dialogue.m_sHTP1Key);
    SeqCall(boost::bind(&A2Scene::FadeTilesOverKey, scene, false));
    SeqWait(wait);
    // Reached only when the script has run to this step, so a script left early stays unskippable
    // next time.
    SeqFunction(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A2QuestionManager, &A2QuestionManager::SetTutorialOnePlayed>,
                                           this, 0));
}

void A2QuestionManager::SeqSecondScript(std::uint32_t t)
{
    A2Scene* const scene = m_pScene;
    int const wait = static_cast<int>(t);
    // Bound once and queued twice below.
    boost::function<void()> const tap = boost::bind(&A2Scene::TapTileForHTP, scene);
    boost::function<void()> const match = boost::bind(&A2Scene::MatchTileForHTP, scene);

    // The x-ray tiles flash before the line that explains them.
    SeqFunction(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A2Scene, &A2Scene::FlashXRayTiles>, scene, 0));
    SeqVoice(m_Dialogue.m_sHTP2Xray);
    SeqCall(boost::bind(&A2Scene::FindTileForHTP, scene, true, A2Scene::eXray));
    SeqCall(tap);
    // The line plays while the hand taps.
    SeqVoice(m_Dialogue.m_sHTP2Tap);
    SeqWaitForTap();
    SeqCall(match);
    SeqWait(wait);

    SeqVoice(m_Dialogue.m_sHTP2Second);
    SeqWait(wait);
    SeqCall(boost::bind(&A2Scene::FindTileForHTP, scene, false, A2Scene::eXray));
    SeqWait(wait);
    SeqCall(tap);
    SeqWaitForTap();
    // The partner tile stays highlighted for one pause, then the pair is matched.
    SeqCall(boost::bind(&A2Scene::HighlightTileForHTP, scene, true));
    SeqWait(wait);
    SeqCall(boost::bind(&A2Scene::HighlightTileForHTP, scene, false));
    SeqCall(match);
    SeqWait(wait);
    // The flag is stored only when the sequencer gets this far, as in the first script.
    SeqFunction(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A2QuestionManager, &A2QuestionManager::SetTutorialTwoPlayed>,
                                           this, 0));
}

}  // namespace game
