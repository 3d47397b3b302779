/*
 * Builds each title event record by naming its type in the CLogData constructor and adding the
 * arguments as fields, in order. Unsigned 8- and 16-bit arguments go through AddNumber, so they
 * are written as decimal numbers, not as characters: a flag of 1 becomes "1". A null text becomes
 * an empty field. Records without arguments carry only their type.
 */
#include "platform/LogDataVelmar.h"

namespace LogData {
namespace Velmar {

CTitleStart::CTitleStart(std::uint32_t productId, char const* partNumber, char const* packageVersion,
                         std::uint8_t flag)
    : CLogData("TitleStart")
{
    // The fields are product id, part number, package version and flag.
    AddNumber(productId);
    AddText(partNumber);
    AddText(packageVersion);
    AddNumber(flag);
}

CTitleExit::CTitleExit(std::uint8_t exitCode) : CLogData("TitleExit")
{
    AddNumber(exitCode);
}

CActivityStart::CActivityStart(char const* activity, char const* mode, char const* level)
    : CLogData("ActivityStart")
{
    AddText(activity);
    AddText(mode);
    AddText(level);
}

CActivityExit::CActivityExit(std::int32_t score, std::uint8_t exitCode) : CLogData("ActivityExit")
{
    // The score comes first and may be negative, so -10 is written as "-10".
    AddNumber(score);
    AddNumber(exitCode);
}

CCorrectAnswer::CCorrectAnswer(std::uint32_t questionId, char const* question, char const* answer)
    : CLogData("CorrectAnswer")
{
    // The fields are question id, question and answer, the same layout as the wrong and
    // semi-correct records.
    AddNumber(questionId);
    AddText(question);
    AddText(answer);
}

CWrongAnswer::CWrongAnswer(std::uint32_t questionId, char const* question, char const* answer)
    : CLogData("WrongAnswer")
{
    AddNumber(questionId);
    AddText(question);
    AddText(answer);
}

CHintRequest::CHintRequest(std::uint32_t questionId, char const* text) : CLogData("HintRequest")
{
    AddNumber(questionId);
    // A null hint text still adds an empty second field, so the field count stays two.
    AddText(text);
}

CTutorialStart::CTutorialStart(char const* tutorial) : CLogData("TutorialStart")
{
    AddText(tutorial);
}

CAchievementEarned::CAchievementEarned(std::uint16_t achievementId) : CLogData("AchievementEarned")
{
    AddNumber(achievementId);
}

CLevelUp::CLevelUp(char const* level) : CLogData("LevelUp")
{
    AddText(level);
}

CLevelDown::CLevelDown(char const* level) : CLogData("LevelDown")
{
    AddText(level);
}

CCyoStart::CCyoStart(char const* id, char const* level) : CLogData("CyoStart")
{
    // The fields are id and level, the same layout that CCyoExit uses.
    AddText(id);
    AddText(level);
}

CCyoExit::CCyoExit(char const* id, char const* level) : CLogData("CyoExit")
{
    AddText(id);
    AddText(level);
}

CGameStart::CGameStart(char const* id) : CLogData("GameStart")
{
    AddText(id);
}

// This record has no fields; only the type "GameExit" is logged.
CGameExit::CGameExit() : CLogData("GameExit") {}

CGameAreaStart::CGameAreaStart(char const* id) : CLogData("GameAreaStart")
{
    AddText(id);
}

CGameAreaExit::CGameAreaExit() : CLogData("GameAreaExit") {}

CTutorialExit::CTutorialExit() : CLogData("TutorialExit") {}

CCorrectAnswerTimed::CCorrectAnswerTimed(std::uint32_t questionId, char const* question, char const* answer,
                                         std::int32_t time)
    : CLogData("CorrectAnswerTimed")
{
    AddNumber(questionId);
    AddText(question);
    AddText(answer);
    // The time is the fourth field. Here it is signed 32-bit, while the other timed records take
    // unsigned 16-bit times.
    AddNumber(time);
}

CWrongAnswerTimed::CWrongAnswerTimed(std::uint32_t questionId, char const* question, char const* answer,
                                     std::uint16_t time)
    : CLogData("WrongAnswerTimed")
{
    AddNumber(questionId);
    AddText(question);
    AddText(answer);
    AddNumber(time);
}

CSemiCorrectAnswer::CSemiCorrectAnswer(std::uint32_t questionId, char const* question, char const* answer)
    : CLogData("SemiCorrectAnswer")
{
    AddNumber(questionId);
    AddText(question);
    AddText(answer);
}

CSemiCorrectAnswerTimed::CSemiCorrectAnswerTimed(std::uint32_t questionId, char const* question, char const* answer,
                                                 std::uint16_t time)
    : CLogData("SemiCorrectAnswerTimed")
{
    AddNumber(questionId);
    AddText(question);
    AddText(answer);
    AddNumber(time);
}

}  // namespace Velmar
}  // namespace LogData
