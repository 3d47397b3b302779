// The learning log on the platform's log files: title, game, game-area and
// activity records go to the title's log (CLogFile::Instance), CYO, level,
// tutorial, hint and answer records to the application manager's. Every
// record written is echoed as a tab-indented line on the standard output.
#pragma once

#include "widget/Src/Logging/Logging.h"

class KvLogging : public Logging {
public:
    KvLogging();
    ~KvLogging() override;

    void logTitleStart() override;
    void logTitleExit(TitleExitReason reason) override;
    void logGameStart(char const* id) override;
    void logGameExit() override;
    void logGameAreaStart(char const* id) override;
    void logGameAreaExit() override;
    void logActivityStart(char const* activity, char const* mode, char const* level) override;
    void logActivityExit(int score, ActivityExitReason reason) override;
    void logCyoStart(char const* id, char const* sublevel) override;
    void logCyoExit(char const* id, char const* sublevel) override;
    void logLevelUp(char const* newLevel) override;
    void logLevelDown(char const* newLevel) override;
    void logTutorialStart(char const* id) override;
    void logTutorialExit() override;
    // No record: the badge goes into the current player's profile.
    void logAchievementEarned(unsigned short id) override;
    void logHintRequest(int questionId, char const* params) override;
    // Types 0 to 5; any other writes and prints nothing.
    void logQuestion(AnswerType type, int questionId, char const* params, char const* answer, int time) override;

private:
    // Closes the open levels inside the given one, innermost first.
    enum ELevel { eL_Title, eL_Game, eL_GameArea, eL_Activity };
    void CloseInside(ELevel level);
};
