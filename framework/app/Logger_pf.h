// The learning logger's platform half: the one place that reaches the
// platform's log file. Holds nothing.
#pragma once

class CLogData;

namespace kafw {

class Logger_pf {
public:
    virtual ~Logger_pf();

protected:
    // Whether the platform has a player profile set.
    bool IsProfileSet() const;
    // Appends the record to the platform's learning log.
    void Append(CLogData const& record) const;
};

}  // namespace kafw
