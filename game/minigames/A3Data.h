// The deduction game's data: the ten creature properties and their name
// hashes, the voice ids of one property's question, the scene's sound names,
// the activity's voice-over table, and the small step and list helpers that
// the items, the scene and the question manager share.
#pragma once

#include "engine/core/RandomExhaustiveList.h"
#include "game/shell/GameTables.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace ka {
class TileAnimation;
}
namespace kafw {
class Sequencer;
class SequencerItem;
}  // namespace kafw

namespace game {

struct MonsterProperty {
    enum MonsterProperties : std::uint32_t {
        eFur = 0,
        eBlue = 1,
        eGreen = 2,
        ePink = 3,
        eOneEye = 4,
        eHorns = 5,
        eWings = 6,
        eHat = 7,
        eGlasses = 8,
        eJacket = 9,
        eCount = 10,
    };
    // The bit of a property in a mask; 0 for values of 32 or more.
    static std::uint32_t Bit(std::uint32_t property) { return property < 32u ? 1u << property : 0u; }
};

static_assert(MonsterProperty::eCount == kNumPropertyHashes, "one name hash per property");

struct A3MonsterQuestionSet {
    std::string m_sQuestion;
    std::string m_sYes;
    std::string m_sYesFollowUp;
    std::string m_sNo;
    std::string m_sNoFollowUp;
    std::string m_sYesRedundant;  // may be empty
    std::string m_sNoRedundant;   // may be empty
};

struct A3Sfx {
    std::string m_sCymbalCrash = "SFX_CymbalCrash";
    std::string m_sDrumrollLoop = "SFX_DrumrollLoop";
    std::string m_sKeyFanfare = "SFX_KeyFanfare";
    std::string m_sNewQuestion = "SFX_NewQuestion";
    std::string m_sSemiCorrect = "SFX_SemiCorrect";
    std::string m_sUpdateDing = "SFX_UpdateDing";
};

class A3Dialogue {
public:
    // Fills the lines and the question sets; the win list leaves its last
    // three lines out in the "en-gb" locale and is shuffled once.
    A3Dialogue();
    A3Dialogue(A3Dialogue const&) = delete;
    A3Dialogue& operator=(A3Dialogue const&) = delete;

    std::string m_sHTPIntro = "GVNA260";
    std::string m_sHTPQuestions = "GVNA261";
    std::string m_sHTPChooseQuestion = "GVNA261A";
    std::string m_sHTPWrongCard = "GVNA263";
    std::string m_sHTPTallyStory = "GVNA264";
    std::string m_sHTPTallyActivity = "GVNA264A";
    std::string m_sHTPFinalGuess = "GVNA265";
    std::string m_sIntroStory = "GVNA260";
    std::string m_sIntroActivity = "GVNA335";
    std::string m_sSublevel[5] = {"GVNA340", "GVNA341", "GVNA342", "GVNA343", "GVNA344"};
    std::string m_sFewQuestionsLeft = "GVNA336";
    std::string m_sGuessHintStory = "GVNA361";
    std::string m_sGuessHintActivity = "GVNA362";
    std::string m_sFinalGuessStory = "GVNA337A";
    std::string m_sFinalGuessActivity = "GVNA338A";
    std::string m_sWrongGuessStory = "GVNA358";
    std::string m_sWrongGuessActivity = "GVNA359";
    std::string m_sWrongAnswer1 = "GVNA269";
    std::string m_sWrongAnswer2 = "GVNA270";
    std::string m_sWrongAnswer3 = "GVNA272";
    std::string m_sStoryWinEnd1 = "GVNA195";
    std::string m_sStoryWinEnd2 = "GVNA274";
    std::string m_sActivityWinEnd = "GVNA333";
    std::string m_sPelloWin1 = "GVPL064";
    std::string m_sPelloWin2 = "GVPL079";
    std::string m_sPelloLose1 = "GVPL080";
    std::string m_sPelloLose2 = "GVPL081";
    std::string m_sBrummWin1 = "GVBR069";
    std::string m_sBrummWin2 = "GVBR056";
    std::string m_sBrummLose1 = "GVBR070";
    std::string m_sBrummLose2 = "GVBR071";
    std::string m_sActivityWin[12] = {"GVNA116", "GVNA118", "GVNA119", "GVNA120", "GVNA121", "GVNA122",
                                      "GVNA123", "GVNA124", "GVNA125", "GVNA114", "GVNA115", "GVNA117"};

    A3MonsterQuestionSet m_QuestionSets[MonsterProperty::eCount];
    std::vector<std::string const*> m_WrongAnswerLines;
    ka::RandomExhaustiveList<std::string const*> m_ActivityWinList;

    // The line of sublevel 1 to 5 (clamped).
    std::string const& SublevelLine(std::uint32_t sublevel) const;
};

// Shuffles in place with the C library's rand(): for i from 1 to n - 1
// swaps element i with element rand() % (i + 1).
template <typename T>
void ShuffleList(std::list<T>& list)
{
    std::vector<T> items(list.begin(), list.end());
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::swap(items[i], items[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    }
    list.assign(items.begin(), items.end());
}

namespace a3 {

const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kPriority = 100;

// A streamed voice line in category 1 that, unless dontWait, lasts until
// the line has ended.
kafw::SequencerItem* VoiceStep(std::string const& id, std::uint32_t stepId = 0, bool dontWait = false);
// A memory sound in category 10 (dontWait: a copy plays on, the step ends).
kafw::SequencerItem* MemoryStep(std::string const& name, bool dontWait, std::uint32_t stepId = 0);
extern char const kDeadClickSound[];
// One of the four flip reminders, at random.
char const* RandomFlipReminder();
// Appends a step that plays the sequence to its end; nothing when the
// animation lacks it (a missing sequence never ends and would hold every
// step behind it).
void QueuePlay(kafw::Sequencer& sequencer, ka::TileAnimation* anim, char const* sequence);
// A direct sound at volume 100; nothing without a sound manager.
void PlayDirect(std::string const& name, std::uint32_t category);
// Whether the game shell runs in story mode (also without a scene manager).
bool StoryMode();
// The player flag of the last stealth level.
bool LeadIsPello();

}  // namespace a3

}  // namespace game
