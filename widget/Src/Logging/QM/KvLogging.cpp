/*
 * Writes Logging's records through the platform's log singletons and keeps the five open flags in
 * step. A game, area, activity or CYO start is ignored unless every outer level is open, and first
 * ends an open entry of its own level. Each exit is ignored when its level is closed; otherwise it
 * closes the inner levels through CloseInside, appends its record and clears its flag. Level,
 * tutorial, hint and answer records are written whatever the flags, each line printed after its
 * record is appended.
 */
#include "widget/Src/Logging/QM/KvLogging.h"

#include "platform/AppManager.h"
#include "platform/LogDataVelmar.h"
#include "platform/LogFile.h"
#include "platform/MetaInfo.h"
#include "platform/PlayerProfile.h"
#include "platform/SystemData.h"

#include <cstdio>

namespace {

using namespace LogData::Velmar;

// A null text prints as nothing, as the record holds it.
char const* Text(char const* text)
{
    return text != nullptr ? text : "";
}

// The record goes in before its line is printed.
void ToTitleLog(CLogData const& record)
{
    CLogFile::Instance()->Append(record);
}

// CYO, level, tutorial, hint and answer records go to the application manager's log file, not the
// title's.
void ToManagerLog(CLogData const& record)
{
    CAppManager::Instance()->GetLogFile()->Append(record);
}

}  // namespace

KvLogging::KvLogging() = default;
KvLogging::~KvLogging() = default;

// CYO is always closed, with "Unknown" ids; the other levels close only when they lie inside level
// by the enum's order. Example: CloseInside(eL_Game) ends CYO, the activity (score 0, reason 5)
// and the area, but not the game. Each exit called runs its own CloseInside, which finds the inner
// flags already clear.
void KvLogging::CloseInside(ELevel level)
{
    if (mCyoStarted) {
        logCyoExit("Unknown", "Unknown");
    }
    if (level < eL_Activity && mActivityStarted) {
        logActivityExit(0, 5);
    }
    if (level < eL_GameArea && mGameAreaStarted) {
        logGameAreaExit();
    }
    if (level < eL_Game && mGameStarted) {
        logGameExit();
    }
}

void KvLogging::logTitleStart()
{
    RAZ::CMetaInfo const title(CSystemData::Instance()->GetCurrentTitlePath());
    // Without valid meta-information nothing is written, and a title already open stays open.
    if (!title.IsValid()) {
        return;
    }
    if (mTitleStarted) {
        // A second start is a restart: reason 3 closes the old title and everything inside it.
        logTitleExit(3);
    }
    ToTitleLog(CTitleStart(title.GetProductId(), title.GetPartNumber().c_str(), title.GetPackageVersion().c_str(), 1));
    mTitleStarted = true;
    std::printf("TitleStart\n");
}

void KvLogging::logTitleExit(TitleExitReason reason)
{
    if (!mTitleStarted) {
        return;
    }
    CloseInside(eL_Title);
    // The reason is stored as one byte, so values outside 0 to 255 wrap.
    ToTitleLog(CTitleExit(static_cast<std::uint8_t>(reason)));
    mTitleStarted = false;
    std::printf("TitleExit reason: %d\n", reason);
}

void KvLogging::logGameStart(char const* id)
{
    if (!mTitleStarted) {
        return;
    }
    if (mGameStarted) {
        // A game started while one is open ends it first, with its area and activity.
        logGameExit();
    }
    ToTitleLog(CGameStart(id));
    mGameStarted = true;
    std::printf("\tGameStart id: %s\n", Text(id));
}

void KvLogging::logGameExit()
{
    if (!mGameStarted) {
        return;
    }
    CloseInside(eL_Game);
    ToTitleLog(CGameExit());
    mGameStarted = false;
    std::printf("\tGameExit\n");
}

void KvLogging::logGameAreaStart(char const* id)
{
    if (!mTitleStarted || !mGameStarted) {
        return;
    }
    if (mGameAreaStarted) {
        logGameAreaExit();
    }
    ToTitleLog(CGameAreaStart(id));
    mGameAreaStarted = true;
    std::printf("\t\tGameAreaStart id: %s\n", Text(id));
}

void KvLogging::logGameAreaExit()
{
    if (!mGameAreaStarted) {
        return;
    }
    CloseInside(eL_GameArea);
    ToTitleLog(CGameAreaExit());
    mGameAreaStarted = false;
    std::printf("\t\tGameAreaExit\n");
}

void KvLogging::logActivityStart(char const* activity, char const* mode, char const* level)
{
    if (!mTitleStarted || !mGameStarted || !mGameAreaStarted) {
        return;
    }
    if (mActivityStarted) {
        // A new activity replaces an open one with score 0 and reason 5.
        logActivityExit(0, 5);
    }
    ToTitleLog(CActivityStart(activity, mode, level));
    mActivityStarted = true;
    std::printf("\t\t\tActivityStart activity: %s mode: %s level: %s\n", Text(activity), Text(mode), Text(level));
}

void KvLogging::logActivityExit(int score, ActivityExitReason reason)
{
    if (!mActivityStarted) {
        return;
    }
    CloseInside(eL_Activity);
    ToTitleLog(CActivityExit(score, static_cast<std::uint8_t>(reason)));
    mActivityStarted = false;
    std::printf("\t\t\tActivityExit score: %d reason: %d\n", score, reason);
}

void KvLogging::logCyoStart(char const* id, char const* sublevel)
{
    if (!mTitleStarted || !mGameStarted || !mGameAreaStarted || !mActivityStarted) {
        return;
    }
    if (mCyoStarted) {
        // CYO ids are not kept, so the replaced part is closed as "Unknown".
        logCyoExit("Unknown", "Unknown");
    }
    ToManagerLog(CCyoStart(id, sublevel));
    mCyoStarted = true;
    std::printf("\t\t\t\tCyoStart id: %s sublevel: %s\n", Text(id), Text(sublevel));
}

void KvLogging::logCyoExit(char const* id, char const* sublevel)
{
    if (!mCyoStarted) {
        return;
    }
    // The ids are written as given; nothing checks them against the start.
    ToManagerLog(CCyoExit(id, sublevel));
    mCyoStarted = false;
    std::printf("\t\t\t\tCyoExit id: %s sublevel: %s\n", Text(id), Text(sublevel));
}

void KvLogging::logLevelUp(char const* newLevel)
{
    // Written even with no title open; no flag is read or changed.
    ToManagerLog(CLevelUp(newLevel));
    std::printf("\t\t\t\tLevelUp newLevel: %s\n", Text(newLevel));
}

void KvLogging::logLevelDown(char const* newLevel)
{
    ToManagerLog(CLevelDown(newLevel));
    std::printf("\t\t\t\tLevelDown newLevel: %s\n", Text(newLevel));
}

void KvLogging::logTutorialStart(char const* id)
{
    ToManagerLog(CTutorialStart(id));
    std::printf("\t\t\t\tTutorialStart id: %s\n", Text(id));
}

void KvLogging::logTutorialExit()
{
    ToManagerLog(CTutorialExit());
    std::printf("\t\t\t\tTutorialExit\n");
}

void KvLogging::logAchievementEarned(unsigned short id)
{
    // Outside a title the badge is dropped; otherwise the profile is saved right after the badge
    // is added.
    if (!mTitleStarted) {
        return;
    }
    RAZ::CPlayerProfile profile(CSystemData::Instance()->GetCurrentPlayerID());
    profile.AddBadge(id);
    profile.Save();
    std::printf("\tAchievementEarned id: %u\n", static_cast<unsigned>(id));
}

void KvLogging::logHintRequest(int questionId, char const* params)
{
    // A negative id is stored as its unsigned 32-bit value, -1 as 4294967295.
    ToManagerLog(CHintRequest(static_cast<std::uint32_t>(questionId), params));
    std::printf("\t\t\t\tHintRequest questionID: %d params: %s\n", questionId, Text(params));
}

void KvLogging::logQuestion(AnswerType type, int questionId, char const* params, char const* answer, int time)
{
    std::uint32_t const id = static_cast<std::uint32_t>(questionId);
    // The wrong and semi-correct timed records take time cut to 16 bits (70000 becomes 4464); the
    // printed time is the full int.
    std::uint16_t const shortTime = static_cast<std::uint16_t>(time);
    char const* name = nullptr;
    switch (type) {
    case eAT_Correct:
        ToManagerLog(CCorrectAnswer(id, params, answer));
        name = "CorrectAnswer";
        break;
    case eAT_CorrectTimed:
        ToManagerLog(CCorrectAnswerTimed(id, params, answer, time));
        name = "CorrectAnswerTimed";
        break;
    case eAT_Wrong:
        ToManagerLog(CWrongAnswer(id, params, answer));
        name = "WrongAnswer";
        break;
    case eAT_WrongTimed:
        ToManagerLog(CWrongAnswerTimed(id, params, answer, shortTime));
        name = "WrongAnswerTimed";
        break;
    case eAT_SemiCorrect:
        ToManagerLog(CSemiCorrectAnswer(id, params, answer));
        name = "SemiCorrectAnswer";
        break;
    case eAT_SemiCorrectTimed:
        ToManagerLog(CSemiCorrectAnswerTimed(id, params, answer, shortTime));
        name = "SemiCorrectAnswerTimed";
        break;
    default:
        return;
    }
    bool const timed = type == eAT_CorrectTimed || type == eAT_WrongTimed || type == eAT_SemiCorrectTimed;
    std::printf("\t\t\t\t%s questionID: %d params: %s answer: %s", name, questionId, Text(params), Text(answer));
    if (timed) {
        std::printf(" time: %d", time);
    }
    std::printf("\n");
}
