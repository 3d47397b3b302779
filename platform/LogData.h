// Base of the learning-log records that CLogFile appends. A record is a type
// name and its fields as texts, copied at construction, so the caller's
// strings need to live only for the constructor call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLogData {
public:
    virtual ~CLogData();

    // e.g. "TitleStart"; names the record in the log.
    std::string const& GetType() const { return m_strType; }
    // Numbers in decimal, texts as given (a null text is empty).
    std::vector<std::string> const& GetFields() const { return m_vecFields; }

protected:
    explicit CLogData(char const* type);

    void AddNumber(std::int64_t value);
    void AddText(char const* text);

private:
    std::string m_strType;
    std::vector<std::string> m_vecFields;
};
