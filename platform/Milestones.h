// The device's list of milestones the child has reached: names, each kept
// once, in "<device root>/Milestones.txt".
//
// File format (ours): UTF-8 text, one name a line, ended by "\n". Empty lines
// and a carriage return before the line feed are ignored when read.
#pragma once

#include <string>
#include <vector>

class CMilestones {
public:
    static CMilestones* Instance();

    // The names in the order they were added; empty when no device root is
    // set or the file is missing.
    std::vector<std::string> Get() const;

    // Appends the name; false (and a debug line) for an empty name, one that
    // holds a line break, no device root, or a file that cannot be written.
    // Adding a name twice keeps both; callers check Get first.
    bool Add(std::string const& name);

private:
    CMilestones() = default;
};
