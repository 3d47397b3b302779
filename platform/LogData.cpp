/*
 * Keeps the record's type and appends each field as text, in call order. Numbers are written in
 * decimal, so -3 becomes "-3".
 */
#include "platform/LogData.h"

CLogData::CLogData(char const* type) : m_strType(type) {}

CLogData::~CLogData() = default;

void CLogData::AddNumber(std::int64_t value)
{
    m_vecFields.push_back(std::to_string(value));
}

void CLogData::AddText(char const* text)
{
    m_vecFields.push_back(text != nullptr ? std::string(text) : std::string());
}
