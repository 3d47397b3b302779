// The widget library's interface to the platform's learning log. A title run
// holds games, a game holds game areas, an area holds activities and an
// activity may hold a create-your-own (CYO) part; the five flags say which
// levels are open. Implementations keep the nesting whole: an outer exit or
// a restart closes the open inner levels first, innermost first.
#pragma once

#include <cstdint>

// Why a title or an activity ended; the values are the platform's (3: the
// title restarted, 5: the activity was closed by an outer level).
typedef int TitleExitReason;
typedef int ActivityExitReason;

enum AnswerType : int {
    eAT_Correct = 0,
    eAT_CorrectTimed = 1,
    eAT_Wrong = 2,
    eAT_WrongTimed = 3,
    eAT_SemiCorrect = 4,
    eAT_SemiCorrectTimed = 5,
};

class Logging {
public:
    Logging() = default;
    virtual ~Logging() {}

    virtual void logTitleStart() = 0;
    virtual void logTitleExit(TitleExitReason reason) = 0;
    virtual void logGameStart(char const* id) = 0;
    virtual void logGameExit() = 0;
    virtual void logGameAreaStart(char const* id) = 0;
    virtual void logGameAreaExit() = 0;
    virtual void logActivityStart(char const* activity, char const* mode, char const* level) = 0;
    virtual void logActivityExit(int score, ActivityExitReason reason) = 0;
    virtual void logCyoStart(char const* id, char const* sublevel) = 0;
    virtual void logCyoExit(char const* id, char const* sublevel) = 0;
    virtual void logLevelUp(char const* newLevel) = 0;
    virtual void logLevelDown(char const* newLevel) = 0;
    virtual void logTutorialStart(char const* id) = 0;
    virtual void logTutorialExit() = 0;
    virtual void logAchievementEarned(unsigned short id) = 0;
    virtual void logHintRequest(int questionId, char const* params) = 0;
    virtual void logQuestion(AnswerType type, int questionId, char const* params, char const* answer, int time) = 0;

    bool IsTitleStarted() const { return mTitleStarted; }
    bool IsGameStarted() const { return mGameStarted; }
    bool IsGameAreaStarted() const { return mGameAreaStarted; }
    bool IsActivityStarted() const { return mActivityStarted; }
    bool IsCyoStarted() const { return mCyoStarted; }

protected:
    bool mTitleStarted = false;
    bool mGameStarted = false;
    bool mGameAreaStarted = false;
    bool mActivityStarted = false;
    bool mCyoStarted = false;
};
