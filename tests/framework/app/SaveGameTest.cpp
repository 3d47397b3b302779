/*
 * Checks the SaveGame template's default data through PlainSaveGame, which zeroes its own record
 * and points m_pData at it before any call. It checks the level each player grade gives, when
 * ResetLevelData rewrites the per-activity entries, and that reading and writing fail without a
 * backup file. Grades are set through PlatformControl before each save object is built.
 */
#include "framework/app/SaveGame.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

typedef kafw::SaveGame<3, 2, 3, 1> SmallSaveGame;

// A title with no fields of its own that keeps the template's level rule.
class PlainSaveGame : public SmallSaveGame {
public:
    explicit PlainSaveGame(bool noSave)
    {
        // The record is cleared first, so validation and reset start from known bytes.
        std::memset(&m_record, 0, sizeof(m_record));
        m_pData = &m_record;
        m_bNoSave = noSave;
    }
    std::uint32_t GetSaveGameDataIdent() const override { return 0x11223344; }

protected:
    std::uint32_t GetRecordSize() const override { return sizeof(m_record); }

private:
    Data m_record;
};

class SaveGameTest : public testsupport::DeviceTest {};

// Grades 0 to 8 give level grade + 2, so 4 gives 6. Grades 9 and 255 fall back to level 1. 0x104
// behaves like 4 because only the low byte counts. With noSave, the level is 1 whatever the grade,
// so grade 3 gives 1 rather than 5.
TEST_F(SaveGameTest, TheDefaultLevelFollowsTheGrade)
{
    struct Case {
        std::uint32_t grade;
        bool noSave;
        std::uint8_t level;
    };
    Case const cases[] = {
        {0, false, 2}, {4, false, 6}, {8, false, 10}, {9, false, 1},
        {255, false, 1}, {0x104, false, 6}, {3, true, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.grade);
        PlatformControl::SetPlayerGrade(0, c.grade);
        PlainSaveGame save(c.noSave);
        // With noSave, reading must succeed; otherwise the result is not checked.
        EXPECT_TRUE(save.ReadAllData() || !c.noSave);
        save.ResetData();
        // The stored grade is the low byte, so 0x104 is stored as 4.
        EXPECT_EQ(static_cast<std::uint8_t>(c.grade & 0xFF), save.GetData_Grade());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.level, save.GetData_ActivityLevel(i));
            EXPECT_EQ(1, save.GetData_ActivitySublevel(i));
        }
        EXPECT_TRUE(save.ValidateData());
        EXPECT_TRUE(save.GetData_FirstActivation());
    }
}

// ResetLevelData keeps the activity entries while the grade stays 2. Once the grade becomes 3, it
// rewrites them: the level becomes 3 + 2 = 5 and the correct-answer count is cleared.
TEST_F(SaveGameTest, AnUnchangedGradeLeavesTheEntries)
{
    PlatformControl::SetPlayerGrade(0, 2);
    PlainSaveGame save(false);
    save.ResetData();
    save.SetData_ActivityLevel(1, 9);
    save.SetData_ActivityCa(1, 3);
    save.ResetLevelData();
    EXPECT_EQ(9, save.GetData_ActivityLevel(1));
    EXPECT_EQ(3, save.GetData_ActivityCa(1));
    PlatformControl::SetPlayerGrade(0, 3);
    save.ResetLevelData();
    EXPECT_EQ(5, save.GetData_ActivityLevel(1));
    EXPECT_EQ(0, save.GetData_ActivityCa(1));
}

// With no file to read, ReadAllData fails, yet the zeroed record still validates; WriteAllData
// fails as well.
TEST_F(SaveGameTest, WithoutABackupFileNothingIsReadOrWritten)
{
    PlainSaveGame save(false);
    EXPECT_FALSE(save.ReadAllData());
    EXPECT_TRUE(save.ValidateData());
    EXPECT_FALSE(save.WriteAllData());
}

}  // namespace
