/*
 * Builds the deduction scene's fixed board pieces, enters the scene, and tears it down. The
 * constructor creates each piece from the scene's animation data, holds its starting sequence, and
 * adds it to the scene's engine. It then places the piece at named points of the background or the
 * question panel, so the background must exist before the panel, and the panel before the arrows.
 * Enter loads the cards and questions before starting the introduction. The destructor frees the
 * owned animations and empties every sequencer whose steps call into the scene.
 */
#include "game/minigames/A3Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"

#include <string>

namespace game {

KA_DEFINE_TYPE_INFO(A3Scene, GameActivityScene);

namespace {

typedef ka::TileAnimation::Fixed Fixed;

const Fixed kBackgroundDepth(1000);
const Fixed kPanelDepth(200);
const Fixed kArrowDepth(10);
const Fixed kTallyDepth(5);
const Fixed kTallyHighlightDepth(2);

}  // namespace

A3Scene::A3Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_QuestionManager(this),
      m_pBackgroundAnim(nullptr),
      m_pQuestionPanelAnim(nullptr),
      m_pUpArrowAnim(nullptr),
      m_pDownArrowAnim(nullptr),
      m_pStrikeTallyAnim(nullptr),
      m_pStrikeTallyHighlightAnim(nullptr),
      m_pKeyAnim(nullptr),
      m_bFinalPhase(false),
      m_bChoosingQuestion(true),
      m_bFinalGuessAllowed(false),
      m_iNumMonsters(0),
      m_pHiddenMonster(nullptr),
      m_pFinalGuess(nullptr),
      m_bAnswerYes(false),
      m_pCurrentQuestion(nullptr),
      m_iStrikes(kQuestionAllowance),
      m_uInactivityMs(0),
      m_bLowStrikesWarning(true),
      m_bHintFromChild(true),
      m_bInactivityHints(true),
      m_bTouchedQuestion(false),
      m_iHTPCardsFlipped(0)
{
    // end() of the still-empty in-play list means there is no top slot yet.
    m_TopQuestion = m_QuestionsInPlay.end();
    m_pBackgroundAnim = MakeBoardAnimation("A3_Background", "Idle", false);
    // The background is unanchored and sits at the origin at depth 1000, behind every other piece.
    m_pBackgroundAnim->SetPosition(Fixed(0), Fixed(0), kBackgroundDepth);

    m_pQuestionPanelAnim = MakeBoardAnimation("A3_QuestionUI", "Idle", true);
    ka::Vector3 const panel = PointOf(m_pBackgroundAnim, "QuestionUI");
    m_pQuestionPanelAnim->SetPosition(panel.x, panel.y, kPanelDepth);

    m_pUpArrowAnim = MakeBoardAnimation("A3_UpArrowButton", "Active", true);
    ka::Vector3 const up = PointOf(m_pQuestionPanelAnim, "UpArrow");
    m_pUpArrowAnim->SetPosition(up.x, up.y, kArrowDepth);
    m_pDownArrowAnim = MakeBoardAnimation("A3_DownArrowButton", "Active", true);
    ka::Vector3 const down = PointOf(m_pQuestionPanelAnim, "DownArrow");
    m_pDownArrowAnim->SetPosition(down.x, down.y, kArrowDepth);

    // Replaces the initial allowance with 10 minus the manager's current sublevel; for example,
    // sublevel 3 gives 7 strikes and the tally sequence "X7".
    m_iStrikes = kQuestionAllowance - static_cast<std::int32_t>(m_QuestionManager.GetSublevel());
    m_pStrikeTallyAnim = MakeBoardAnimation("A3_StrikeTally", "X0", true);
    SetTally();
    ka::Vector3 const tally = PointOf(m_pBackgroundAnim, "StrikeTally");
    m_pStrikeTallyAnim->SetPosition(tally.x, tally.y, kTallyDepth);

    m_pStrikeTallyHighlightAnim = MakeBoardAnimation("A3_StrikeTally", "Highlight", true);
    m_pStrikeTallyHighlightAnim->SetPosition(tally.x, tally.y, kTallyHighlightDepth);
    // The highlight shares the tally's position but starts hidden.
    m_pStrikeTallyHighlightAnim->SetVisible(false);

    m_pKeyAnim = MakeBoardAnimation(a3::StoryMode() ? "A3_Key" : "A3_Wumple", "Idle", true);
}

A3Scene::~A3Scene()
{
    // The drum roll is stopped before anything else is freed.
    StopDrumRollLoop();
    UnloadQuestions();
    UnloadMonsterCards();
    // Each piece is freed through the scene's engine and set to null, in the reverse order of
    // creation.
    for (ka::TileAnimation** anim : {&m_pKeyAnim, &m_pStrikeTallyHighlightAnim, &m_pStrikeTallyAnim,
                                     &m_pDownArrowAnim, &m_pUpArrowAnim, &m_pQuestionPanelAnim, &m_pBackgroundAnim}) {
        SafeDeleteAnim(m_contextPool.GetAnimationEngine(), *anim);
        *anim = nullptr;
    }
    // Steps may call into the scene: none may run or outlive it.
    m_SceneSequencer.Empty();
    m_GuessHintSequencer.Empty();
    m_QuestionManager.m_sequencer.Empty();
}

ka::TileAnimation* A3Scene::MakeBoardAnimation(char const* data, char const* sequence, bool anchored)
{
    ka::TileAnimation* const anim = m_animDataMap.GetAnimData(data)->CreateCellAnimation();
    // Holds frame 0 of the named sequence with the current flips; only anchored pieces are
    // positioned by their "Origin" point.
    anim->Hold(ka::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
    if (anchored) {
        anim->SetAnchor(ka::HashString("Origin"));
        anim->SetAnchorEnabled(true);
    }
    m_animEngine.AddAnimation(anim);
    return anim;
}

ka::Vector3 A3Scene::PointOf(ka::TileAnimation const* anim, std::string const& name) const
{
    // The point is read from the sequence the animation currently holds, which is why each piece
    // holds its sequence before its points are asked for.
    return anim->GetPoint(ka::HashString(name.c_str()), -1, ka::AnimInfo::kCurrentSequence);
}

void A3Scene::SetTally()
{
    // The tally shows one sequence per strike count; for example, 0 strikes holds "X0".
    std::string const sequence = "X" + std::to_string(m_iStrikes);
    m_pStrikeTallyAnim->Hold(ka::HashString(sequence.c_str()), 0, m_pStrikeTallyAnim->GetHFlip(),
                             m_pStrikeTallyAnim->GetVFlip());
}

void A3Scene::Enter()
{
    LoadMonsterCards();
    // Cards are loaded before questions, and both before the introduction state is set.
    LoadQuestions();
    m_QuestionManager.SetState(kafw::QuestionManager::eIntroduction);
}

void A3Scene::Leave()
{
    GameActivityScene::Leave();
}

std::string const& A3Scene::ByMode(std::string const& story, std::string const& activity)
{
    // Returns a reference to one of its arguments, so callers must pass strings that outlive its
    // use.
    return a3::StoryMode() ? story : activity;
}

}  // namespace game
