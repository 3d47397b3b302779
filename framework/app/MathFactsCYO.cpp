/*
 * Builds the level list from the platform's math-facts content and keeps an index into it that
 * LevelUp and LevelDown move. Mastery is written back through the platform half, and each step is
 * reported to the Logger when one exists. GetLevel and GetSublevel read the cached list, while
 * GetCurrentValue and the mastery queries ask the platform each time.
 */
#include "framework/app/MathFactsCYO.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/app/Logger.h"

namespace kafw {

namespace {

// The digit at position of text read as a one-character number: 0 for a
// non-digit or a text too short to have one.
std::uint32_t DigitAt(std::string const& text, std::size_t position)
{
    // Example: "3.2" gives 3 at position 0 and 2 at position 2; "3" gives 0 at position 2.
    if (position >= text.size() || text[position] < '0' || text[position] > '9') {
        return 0;
    }
    return static_cast<std::uint32_t>(text[position] - '0');
}

}  // namespace

MathFactsCYO::MathFactsCYO() : m_uCurrentIndex(0), m_uStatus(kStatusUnsettled)
{
    // Without content the list stays empty and the index stays 0, so no level is current.
    if (!m_bMathFactsCYOFileAvailable) {
        m_uStatus = kStatusNoContent;
        return;
    }
    ConstructLevelList();
    // isMathCYOAllMastered sets status 3 itself when it returns true, so only the other case is
    // set here.
    if (!isMathCYOAllMastered()) {
        m_uStatus = kStatusLevelsLeft;
    }
}

MathFactsCYO::~MathFactsCYO() = default;

void MathFactsCYO::ConstructLevelList()
{
    m_levels.clear();
    ka::AutomationPrintf("MathFactsCYO::ConstructLevelList()");
    for (std::uint32_t i = 0; i < m_uEntryCount; ++i) {
        MathFactsCYOData level;
        level.m_value = m_cyo.GetValue(i).raw();
        level.m_uIndex = i;
        level.m_uLevel = DigitAt(level.m_value, 0);
        level.m_uSublevel = DigitAt(level.m_value, 2);
        level.m_uMastered = GetStatus(i);
        // The index follows the last mastered entry, not the first unmastered one: statuses
        // mastered, not, mastered give index 3.
        if (level.m_uMastered == CYOStatus::eMastered) {
            m_uCurrentIndex = i + 1;
        }
        m_levels.push_back(level);
        ka::AutomationPrintf("   index:%d level:%s exists in cyo, mastered:%d", static_cast<int>(i),
                             level.m_value.c_str(), static_cast<int>(level.m_uMastered));
    }
}

bool MathFactsCYO::isMathCYOAllMastered()
{
    for (std::uint32_t i = 0; i < m_uEntryCount; ++i) {
        // Only status 0 counts as unmastered; an entry the platform reports as anything but 0 or 1
        // passes as mastered here.
        if (GetStatus(i) == CYOStatus::eNotMastered) {
            return false;
        }
    }
    m_uStatus = kStatusAllMastered;
    return true;
}

std::uint32_t MathFactsCYO::GetLevel() const
{
    return HasCurrentLevel() ? m_levels[m_uCurrentIndex].m_uLevel : 0u;
}

std::uint32_t MathFactsCYO::GetSublevel() const
{
    return HasCurrentLevel() ? m_levels[m_uCurrentIndex].m_uSublevel : 0u;
}

std::string MathFactsCYO::GetCurrentValue() const
{
    return m_cyo.GetValue(m_uCurrentIndex).raw();
}

bool MathFactsCYO::LevelUp()
{
    if (!HasCurrentLevel()) {
        ka::AutomationPrintf("MathFactsCYO::LevelUp index: %d  no level to leave", static_cast<int>(m_uCurrentIndex));
        return false;
    }
    // Mastery is saved and the exit logged before the index moves, so the exit record names the
    // level being left.
    SetStatus(m_uCurrentIndex, CYOStatus::eMastered);
    if (Logger::sm_pInstance != nullptr) {
        Logger::sm_pInstance->LogCYOExit(m_cyo.GetID().raw(), m_levels[m_uCurrentIndex].m_value);
    }
    ++m_uCurrentIndex;
    // After the last level the index sits past the list, so GetLevel and GetSublevel return 0 from
    // then on.
    if (m_uCurrentIndex >= m_uEntryCount) {
        ka::AutomationPrintf("MathFactsCYO all complete");
        m_uStatus = kStatusAllMastered;
        return false;
    }
    if (Logger::sm_pInstance != nullptr) {
        Logger::sm_pInstance->LogLevelUp(static_cast<std::uint8_t>(GetLevel()),
                                         static_cast<std::uint8_t>(GetSublevel()));
    }
    ka::AutomationPrintf("MathFactsCYO::LevelUp to index: %d  Level: %s", static_cast<int>(m_uCurrentIndex),
                         GetCurrentValue().c_str());
    return true;
}

bool MathFactsCYO::LevelDown()
{
    if (m_uCurrentIndex == 0) {
        ka::AutomationPrintf("MathFactsCYO::LevelDown index: %d  not possible", static_cast<int>(m_uCurrentIndex));
        return false;
    }
    // No platform status changes here: the level stepped back over stays mastered.
    --m_uCurrentIndex;
    ka::AutomationPrintf("MathFactsCYO::LevelDown to index: %d   Level: %s", static_cast<int>(m_uCurrentIndex),
                         GetCurrentValue().c_str());
    if (Logger::sm_pInstance != nullptr) {
        Logger::sm_pInstance->LogLevelDown(static_cast<std::uint8_t>(GetLevel()),
                                           static_cast<std::uint8_t>(GetSublevel()));
    }
    return true;
}

int MathFactsCYO::GetMasteredUpTo()
{
    int upTo = -1;
    for (std::uint32_t i = 0; i < m_uEntryCount; ++i) {
        // Every entry is scanned, so a gap still yields the highest: statuses mastered, not,
        // mastered give 2.
        if (GetStatus(i) == CYOStatus::eMastered) {
            upTo = static_cast<int>(i);
        }
    }
    ka::AutomationPrintf("MathFactsCYO::GetMasteredUpTo index: %d", upTo);
    return upTo;
}

void MathFactsCYO::SetMasteredUpTo(int index)
{
    ka::AutomationPrintf("MathFactsCYO::SetMasteredUpTo index: %d", index);
    for (std::uint32_t i = 0; i < m_uEntryCount; ++i) {
        // Compared in 64 bits so that a negative index stays negative; every entry is then
        // unmastered and the current index is left as it was.
        if (static_cast<std::int64_t>(i) <= index) {
            SetStatus(i, CYOStatus::eMastered);
            // Example: index 2 with five entries masters entries 0 to 2 and leaves the current
            // index at 3.
            m_uCurrentIndex = i + 1;
        } else {
            SetStatus(i, CYOStatus::eNotMastered);
        }
    }
}

}  // namespace kafw
