// The device's learning log: records of the child's learning events, appended
// to "<device root>/Log/LearningLog.txt". The application manager holds a
// second one for applications (CAppManager::GetLogFile), appended to
// "<device root>/Log/AppManagerLog.txt" in the same format.
//
// File format (ours): UTF-8 text, one record a line: the record's type, then
// each field, separated by tabs, ended by "\n". In the type and the fields a
// backslash is written "\\", a tab "\t", a line feed "\n" and a carriage
// return "\r". Records are only ever appended.
#pragma once

class CLogData;

class CLogFile {
public:
    // The title's learning log.
    static CLogFile* Instance();

    // Whether a player profile is set (the stand-in's control sets it; true
    // unless told otherwise). Appending does not depend on it.
    bool IsProfileSet() const;

    // Appends the record as one line; false (and a debug line) when no device
    // root is set or the file cannot be written.
    bool Append(CLogData const& record);

private:
    friend class CAppManager;
    // fileName: the file under "<device root>/Log/".
    explicit CLogFile(char const* fileName);

    char const* m_pFileName;
};
