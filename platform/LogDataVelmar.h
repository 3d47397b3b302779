// The learning-log records of the title's events. Each constructor copies its
// arguments into the record's fields, in the order given.
#pragma once

#include "platform/LogData.h"

#include <cstdint>

namespace LogData {
namespace Velmar {

// Four fields: product id, part number, package version and flag.
class CTitleStart : public CLogData {
public:
    CTitleStart(std::uint32_t productId, char const* partNumber, char const* packageVersion, std::uint8_t flag);
};

// One field: the exit code in decimal.
class CTitleExit : public CLogData {
public:
    explicit CTitleExit(std::uint8_t exitCode);
};

class CActivityStart : public CLogData {
public:
    CActivityStart(char const* activity, char const* mode, char const* level);
};

// Two fields: the score, then the exit code.
class CActivityExit : public CLogData {
public:
    CActivityExit(std::int32_t score, std::uint8_t exitCode);
};

// Three fields: question id, question and answer. CWrongAnswer and CSemiCorrectAnswer use the same
// layout.
class CCorrectAnswer : public CLogData {
public:
    CCorrectAnswer(std::uint32_t questionId, char const* question, char const* answer);
};

class CWrongAnswer : public CLogData {
public:
    CWrongAnswer(std::uint32_t questionId, char const* question, char const* answer);
};

// Two fields: question id and hint text.
class CHintRequest : public CLogData {
public:
    CHintRequest(std::uint32_t questionId, char const* text);
};

class CTutorialStart : public CLogData {
public:
    explicit CTutorialStart(char const* tutorial);
};

class CAchievementEarned : public CLogData {
public:
    explicit CAchievementEarned(std::uint16_t achievementId);
};

class CLevelUp : public CLogData {
public:
    explicit CLevelUp(char const* level);
};

class CLevelDown : public CLogData {
public:
    explicit CLevelDown(char const* level);
};

// Two fields: id and level, as in CCyoExit.
class CCyoStart : public CLogData {
public:
    CCyoStart(char const* id, char const* level);
};

class CCyoExit : public CLogData {
public:
    CCyoExit(char const* id, char const* level);
};

class CGameStart : public CLogData {
public:
    explicit CGameStart(char const* id);
};

// No fields; the record is its type alone, like CGameAreaExit and CTutorialExit.
class CGameExit : public CLogData {
public:
    CGameExit();
};

class CGameAreaStart : public CLogData {
public:
    explicit CGameAreaStart(char const* id);
};

class CGameAreaExit : public CLogData {
public:
    CGameAreaExit();
};

class CTutorialExit : public CLogData {
public:
    CTutorialExit();
};

// The three answer fields, then the time. This record takes a signed 32-bit time, while the other
// timed records take an unsigned 16-bit one.
class CCorrectAnswerTimed : public CLogData {
public:
    CCorrectAnswerTimed(std::uint32_t questionId, char const* question, char const* answer, std::int32_t time);
};

class CWrongAnswerTimed : public CLogData {
public:
    CWrongAnswerTimed(std::uint32_t questionId, char const* question, char const* answer, std::uint16_t time);
};

class CSemiCorrectAnswer : public CLogData {
public:
    CSemiCorrectAnswer(std::uint32_t questionId, char const* question, char const* answer);
};

class CSemiCorrectAnswerTimed : public CLogData {
public:
    CSemiCorrectAnswerTimed(std::uint32_t questionId, char const* question, char const* answer, std::uint16_t time);
};

}  // namespace Velmar
}  // namespace LogData
