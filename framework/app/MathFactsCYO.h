// The math-facts curriculum content (type 2) as an ordered list of levels an
// activity climbs: each entry a text of a level digit, a separator and a
// sublevel digit ("3.2"), mastered or not on the platform. Points at the
// level after the last mastered one, moves up (marking it mastered and
// logging the step) or down, and marks every level up to one as mastered.
// All progress lives on the platform. Main thread only.
#pragma once

#include "framework/app/MathFactsCYOData.h"
#include "framework/app/MathFactsCYO_pf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kafw {

class MathFactsCYO : public MathFactsCYO_pf {
public:
    enum Status {
        kStatusUnsettled = 0,     // only during construction
        kStatusNoContent = 1,     // the platform has no math-facts content
        kStatusLevelsLeft = 2,    // levels remain to be mastered
        kStatusAllMastered = 3,   // every level is mastered
    };

    MathFactsCYO();
    ~MathFactsCYO() override;

    // Of the current level; 0 when there is none (status other than 2).
    std::uint32_t GetLevel() const;
    std::uint32_t GetSublevel() const;
    // The content's text of the current level.
    std::string GetCurrentValue() const;
    // Marks the current level mastered, logs its exit and moves to the next,
    // logging the level-up; false (status 3) past the last level.
    bool LevelUp();
    // One level back, logged; false at the first level.
    bool LevelDown();
    // The highest index the platform reports mastered; -1 for none.
    int GetMasteredUpTo();
    // Entries 0 .. index mastered (the current index one past index), the
    // rest not mastered; a negative index clears every entry.
    void SetMasteredUpTo(int index);
    // No entry has status 0 (then status 3).
    bool isMathCYOAllMastered();
    // The level list again from the content; the current index one past the
    // last mastered entry.
    void ConstructLevelList();

    std::uint32_t GetStatus() const { return m_uStatus; }
    std::uint32_t GetCurrentIndex() const { return m_uCurrentIndex; }
    std::vector<MathFactsCYOData> const& GetLevelList() const { return m_levels; }
    using MathFactsCYO_pf::GetStatus;

private:
    bool HasCurrentLevel() const { return m_uCurrentIndex < m_levels.size(); }

    std::uint32_t m_uCurrentIndex;  // the level being worked on
    std::vector<MathFactsCYOData> m_levels;
    std::uint32_t m_uStatus;
};

}  // namespace kafw
