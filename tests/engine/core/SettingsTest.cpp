/*
 * Tests the global settings registry: registration into named groups, how bounds and steps are
 * derived, value storage, text printing, lookups by name, stepping and change notification. Create
 * and Destroy bracket each fixture test around the single instance in s_pSettings. Integer, char
 * and bool values are all held as a Fixed whose raw value carries the integer in its upper sixteen
 * bits. The raw numbers expected below follow from that, for example 100 as 0x640000.
 */
#include "engine/core/Settings.h"

#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ka::Fixed;

// Builds a Fixed from its raw 16.16 bits, so Raw(0x18000) is 1.5.
Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ka::Settings::Create();
        m_pSettings = ka::Settings::s_pSettings;
    }
    void TearDown() override { ka::Settings::Destroy(); }

    // The buffer is always 64 bytes and size is only the limit passed to PrintValue, so callers
    // keep size at most 64.
    std::string Print(char const* name, std::uint32_t size = 64)
    {
        // The marker survives whenever PrintValue writes nothing, which is how a test sees output
        // that was skipped.
        char buffer[64] = "untouched";
        m_pSettings->Find(name)->PrintValue(buffer, size);
        return buffer;
    }

    ka::Settings* m_pSettings = nullptr;
};

// Counts callbacks and can run an action inside one.
struct NotifierProbe {
    // Has the callback shape the notifier stores: object is the probe given as the notifier's
    // first field, and name is the changed setting.
    static void Callback(void* object, char const* name)
    {
        NotifierProbe* probe = static_cast<NotifierProbe*>(object);
        probe->m_Names.push_back(name);
        // m_Action lets a test call back into the registry from inside a notification, to check
        // how reentry is handled.
        if (probe->m_Action) {
            probe->m_Action();
        }
    }

    std::vector<std::string> m_Names;
    std::function<void()> m_Action;
};

// A second Create keeps the existing instance, so the registered Flag is not lost. The final
// Destroy runs with s_pSettings already null.
TEST(SettingsLifetime, CreateKeepsTheFirstInstanceAndDestroyClearsIt)
{
    ka::Settings::Create();
    ka::Settings* const first = ka::Settings::s_pSettings;
    first->RegisterBool("Flag", true, "1.Global");
    ka::Settings::Create();
    EXPECT_EQ(first, ka::Settings::s_pSettings);
    ka::Settings::Destroy();
    EXPECT_EQ(nullptr, ka::Settings::s_pSettings);
    ka::Settings::Destroy();
}

TEST_F(SettingsTest, RegistrationSortsBoundsAndChoosesTheStep)
{
    struct RegistrationCase {
        char const* name;
        std::function<void(ka::Settings&)> registration;
        std::int32_t minimum;
        std::int32_t maximum;
        std::int32_t step;
    };
    // A zero step becomes a tenth of the range, but at least one for integer types: 0..100 gives
    // 10 (0xa0000), while 0..5 gives 0.5, which is raised to 1 (0x10000). Reversed bounds are
    // swapped, and a negative step is taken by size, so -3 gives 3. For Real, a tenth of 1.0 is
    // raw 0x1999, which is 65536/10 rounded down.
    RegistrationCase const cases[] = {
        {"u32 given step", [](ka::Settings& s) { s.RegisterU32("u32 given step", 10, 0, 100, 5, "g"); },
         0, 0x640000, 0x50000},
        {"u32 tenth", [](ka::Settings& s) { s.RegisterU32("u32 tenth", 10, 0, 100, 0, "g"); }, 0, 0x640000, 0xa0000},
        {"u32 at least one", [](ka::Settings& s) { s.RegisterU32("u32 at least one", 1, 0, 5, 0, "g"); },
         0, 0x50000, 0x10000},
        {"u32 sorted", [](ka::Settings& s) { s.RegisterU32("u32 sorted", 1, 100, 0, 0, "g"); },
         0, 0x640000, 0xa0000},
        {"s32 step size", [](ka::Settings& s) { s.RegisterS32("s32 step size", 0, -8, 8, -3, "g"); },
         -0x80000, 0x80000, 0x30000},
        {"s16 sorted", [](ka::Settings& s) { s.RegisterS16("s16 sorted", 0, 5, -5, 0, "g"); },
         -0x50000, 0x50000, 0x10000},
        {"u16", [](ka::Settings& s) { s.RegisterU16("u16", 3, 2, 40, 2, "g"); }, 0x20000, 0x280000, 0x20000},
        {"real tenth", [](ka::Settings& s) { s.RegisterReal("real tenth", Fixed(), Fixed(), Fixed(1), Fixed(), "g"); },
         0, 0x10000, 0x1999},
        {"real given step",
         [](ka::Settings& s) { s.RegisterReal("real given step", Fixed(), Fixed(2), Fixed(-2), Raw(0x400), "g"); },
         -0x20000, 0x20000, 0x400},
        {"char", [](ka::Settings& s) { s.RegisterChar("char", 'm', 'z', 'a', 7, "g"); }, 0x610000, 0x7a0000, 0x10000},
        // Above 127 characters count as unsigned bytes, as on the device: no swap here.
        {"char high", [](ka::Settings& s) { s.RegisterChar("char high", '\xe9', 'a', '\xff', 0, "g"); },
         0x610000, 0xff0000, 0x10000},
        {"bool", [](ka::Settings& s) { s.RegisterBool("bool", true, "g"); }, 0, 0x10000, 0x10000},
    };
    for (RegistrationCase const& c : cases) {
        SCOPED_TRACE(c.name);
        c.registration(*m_pSettings);
        ka::Setting const* setting = m_pSettings->Find(c.name);
        ASSERT_NE(nullptr, setting);
        EXPECT_EQ(c.minimum, setting->m_rMinimum.GetRaw());
        EXPECT_EQ(c.maximum, setting->m_rMaximum.GetRaw());
        EXPECT_EQ(c.step, setting->m_rStep.GetRaw());
    }
    EXPECT_EQ(static_cast<std::uint32_t>(ka::SettingType::Char), m_pSettings->Find("char")->m_uType);
    // The char value is stored as an unsigned byte, 0xe9 shifted up, rather than as a negative
    // number.
    EXPECT_EQ(0xe90000, m_pSettings->Find("char high")->m_rValue.GetRaw());
}

TEST_F(SettingsTest, IntegersLiveInTheUpperSixteenBits)
{
    m_pSettings->RegisterU32("Count", 10, 0, 100, 5, "1.Global");
    m_pSettings->RegisterU16("Wide", 0, 0, 100, 1, "1.Global");
    m_pSettings->RegisterS32("Offset", 0, -100, 100, 1, "1.Global");
    m_pSettings->RegisterChar("Letter", 'a', 'a', 'z', 1, "1.Global");

    EXPECT_EQ(10u, m_pSettings->GetU32Value("Count"));
    m_pSettings->SetU32Value("Count", 40000);
    // 40000 is 0x9C40. Shifted into the upper half, it sets the sign bit, so it comes back as
    // 0xFFFF9C40.
    EXPECT_EQ(0xFFFF9C40u, m_pSettings->GetU32Value("Count"));
    m_pSettings->SetU32Value("Count", 70000);  // the upper bits are lost
    // 70000 is 0x11170, and only its low sixteen bits, 0x1170 = 4464, survive the shift.
    EXPECT_EQ(4464u, m_pSettings->GetU32Value("Count"));

    m_pSettings->SetU16Value("Wide", 65535);
    EXPECT_EQ(65535u, m_pSettings->GetU16Value("Wide"));
    // 65535 is stored as 0xFFFF0000. The U16 getter reads it back as 65535, while the signed
    // getter and printing both see -1.
    EXPECT_EQ(-1, m_pSettings->GetS16Value("Wide"));
    EXPECT_EQ("-1", Print("Wide"));

    m_pSettings->SetS32Value("Offset", 500);  // no clamping on set
    EXPECT_EQ(500, m_pSettings->GetS32Value("Offset"));
    m_pSettings->SetS16Value("Offset", -7);
    EXPECT_EQ(-7, m_pSettings->GetS32Value("Offset"));
    EXPECT_EQ(-7, m_pSettings->GetS16Value("Offset"));

    m_pSettings->SetCharValue("Letter", 'Q');
    EXPECT_EQ('Q', m_pSettings->GetCharValue("Letter"));
    // 'Q' is 0x51, so its real value is raw 0x510000.
    EXPECT_EQ(0x510000, m_pSettings->GetRealValue("Letter").GetRaw());
}

TEST_F(SettingsTest, PrintValueWritesEachTypeAndRespectsTheSize)
{
    m_pSettings->RegisterBool("On", true, "g");
    m_pSettings->RegisterBool("Off", false, "g");
    m_pSettings->RegisterReal("Speed", Raw(0x18000), Fixed(), Fixed(10), Fixed(), "g");
    m_pSettings->RegisterS16("Depth", -12, -20, 20, 1, "g");
    m_pSettings->RegisterChar("Grade", 'K', 'A', 'Z', 1, "g");
    // A hand-built setting of type 9, for which PrintValue writes nothing.
    m_pSettings->AddSetting(new ka::Setting("Odd", 9u, Fixed(3), Fixed(), Fixed(5), Fixed(1), nullptr), "g");

    struct PrintCase {
        char const* name;
        std::uint32_t size;
        char const* expected;
    };
    // With a size of 4, "1.500000" is cut to three characters plus the terminator.
    PrintCase const cases[] = {
        {"On", 64, "TRUE"},
        {"Off", 64, "FALSE"},
        {"Speed", 64, "1.500000"},
        {"Speed", 4, "1.5"},
        {"Depth", 64, "-12"},
        {"Grade", 64, "K"},
        {"Odd", 64, "untouched"},
    };
    for (PrintCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Print(c.name, c.size));
    }

    // A Bool set through the Real setter prints by the sign of its value.
    m_pSettings->SetRealValue("On", Fixed(-1));
    EXPECT_EQ("FALSE", Print("On"));
    // The bool getter still reads the stored -1 as true.
    EXPECT_TRUE(m_pSettings->GetBoolValue("On"));
}

TEST_F(SettingsTest, LookupsTakeGroupsInNameOrderAndIgnoreUnknownNames)
{
    m_pSettings->RegisterU32("Lives", 3, 0, 9, 1, "2.Debug");
    m_pSettings->RegisterU32("Lives", 5, 0, 9, 1, "1.Global");
    m_pSettings->RegisterU32("Lives", 7, 0, 9, 1, "A1.GrimboltGeneral");
    // Groups are kept in name order and Find takes the first match, so 1.Global answers both the
    // get and the set.
    EXPECT_EQ(5u, m_pSettings->GetU32Value("Lives"));
    m_pSettings->SetU32Value("Lives", 6);
    // Only the 1.Global copy changed to 6; the 2.Debug copy keeps 3.
    EXPECT_EQ(0x30000, m_pSettings->GetSetting("2.Debug", 0)->m_rValue.GetRaw());
    EXPECT_EQ(0x60000, m_pSettings->GetSetting("1.Global", 0)->m_rValue.GetRaw());

    std::vector<std::string> names;
    for (ka::Settings::GroupMap::value_type const& group : m_pSettings->GetGroups()) {
        names.push_back(group.first);
    }
    // Digits sort before uppercase letters, so the group starting with A comes last.
    EXPECT_EQ((std::vector<std::string>{"1.Global", "2.Debug", "A1.GrimboltGeneral"}), names);
    EXPECT_EQ(3u, m_pSettings->GetGroupCount());

    EXPECT_EQ(nullptr, m_pSettings->Find("Never"));
    // A null name is accepted and simply finds nothing.
    EXPECT_EQ(nullptr, m_pSettings->Find(nullptr));
    // Unknown names read as zero from every getter, and a set on one stores nothing and registers
    // nothing.
    EXPECT_FALSE(m_pSettings->GetBoolValue("Never"));
    EXPECT_EQ(0, m_pSettings->GetRealValue("Never").GetRaw());
    EXPECT_EQ(0u, m_pSettings->GetU32Value("Never"));
    EXPECT_EQ(0, m_pSettings->GetS16Value("Never"));
    EXPECT_EQ('\0', m_pSettings->GetCharValue("Never"));
    m_pSettings->SetBoolValue("Never", true);
    EXPECT_EQ(nullptr, m_pSettings->Find("Never"));
}

TEST_F(SettingsTest, NamesMatchInTheirFirst256Characters)
{
    // Both names share their first 256 characters, so they match. The 255-character name differs
    // at position 256, where its terminator meets an 'n'.
    static std::string const registered = std::string(256, 'n') + "-registered";
    std::string const asked = std::string(256, 'n') + "-asked";
    m_pSettings->RegisterBool(registered.c_str(), true, "g");
    EXPECT_TRUE(m_pSettings->GetBoolValue(asked.c_str()));
    EXPECT_FALSE(m_pSettings->GetBoolValue(std::string(255, 'n').c_str()));
}

TEST_F(SettingsTest, GetSettingFollowsRegistrationOrderAndRefusesBadPlaces)
{
    m_pSettings->RegisterBool("First", true, "2.Debug");
    m_pSettings->RegisterBool("Second", false, "2.Debug");
    EXPECT_STREQ("First", m_pSettings->GetSetting("2.Debug", 0)->m_szName);
    EXPECT_STREQ("Second", m_pSettings->GetSetting("2.Debug", 1)->m_szName);

    // The recorder captures assertion failures instead of stopping the test, and each bad place
    // reports one: an index past the end, or an unknown group.
    testsupport::AssertRecorder recorder;
    EXPECT_EQ(nullptr, m_pSettings->GetSetting("2.Debug", 2));
    EXPECT_EQ(nullptr, m_pSettings->GetSetting("9.Missing", 0));
    EXPECT_EQ(2u, recorder.Failures().size());
    // Asking for a missing group does not create it.
    EXPECT_EQ(1u, m_pSettings->GetGroupCount());
}

TEST_F(SettingsTest, NotifierHearsEachChangeOnceAndIsNotReentered)
{
    NotifierProbe probe;
    // The third field is the busy flag, which is held while a callback runs. A set made inside the
    // callback stores its value without calling back again.
    ka::SettingChangedNotifier notifier = {&probe, &NotifierProbe::Callback, false};
    m_pSettings->RegisterS32("Volume", 50, 0, 100, 10, "1.Global", &notifier);

    // Setting the value the setting already holds is not a change, so no callback runs.
    m_pSettings->SetS32Value("Volume", 50);
    EXPECT_TRUE(probe.m_Names.empty());

    probe.m_Action = [this] { m_pSettings->SetS32Value("Volume", 99); };
    m_pSettings->SetS32Value("Volume", 60);
    EXPECT_EQ(std::vector<std::string>{"Volume"}, probe.m_Names);
    EXPECT_EQ(99, m_pSettings->GetS32Value("Volume"));  // stored from inside, without a second call
    EXPECT_FALSE(notifier.m_bBusy);

    probe.m_Action = nullptr;
    // With no object, the callback is skipped, but the new value is still stored.
    notifier.m_pObject = nullptr;
    m_pSettings->SetS32Value("Volume", 1);
    EXPECT_EQ(1u, probe.m_Names.size());
    EXPECT_EQ(1, m_pSettings->GetS32Value("Volume"));
}

TEST_F(SettingsTest, SteppingStaysWithinTheBoundsAndNotifiesChanges)
{
    NotifierProbe probe;
    ka::SettingChangedNotifier notifier = {&probe, &NotifierProbe::Callback, false};
    m_pSettings->RegisterU32("Level", 90, 0, 100, 8, "1.Global", &notifier);
    m_pSettings->RegisterBool("Cheat", false, "2.Debug", &notifier);
    ka::Setting* level = m_pSettings->Find("Level");
    ka::Setting* cheat = m_pSettings->Find("Cheat");

    // Steps add 8: 90 goes to 98, and then 98 + 8 = 106 is clamped to 100.
    level->StepUp();
    EXPECT_EQ(98u, m_pSettings->GetU32Value("Level"));
    level->StepUp();
    EXPECT_EQ(100u, m_pSettings->GetU32Value("Level"));
    level->StepUp();  // already at the maximum: no change, no call
    EXPECT_EQ(2u, probe.m_Names.size());

    // A bool steps between 0 and 1. The second StepDown at 0 changes nothing, so Cheat is heard
    // twice.
    cheat->StepUp();
    EXPECT_TRUE(m_pSettings->GetBoolValue("Cheat"));
    cheat->StepDown();
    cheat->StepDown();
    EXPECT_FALSE(m_pSettings->GetBoolValue("Cheat"));
    EXPECT_EQ((std::vector<std::string>{"Level", "Level", "Cheat", "Cheat"}), probe.m_Names);

    // A step past the end of the 32-bit range lands on the maximum instead of wrapping.
    m_pSettings->RegisterReal("Far", Raw(INT32_MAX - 5), Fixed(), Raw(INT32_MAX), Fixed(1), "1.Global");
    ka::Setting* far = m_pSettings->Find("Far");
    // The true sum is INT32_MAX + 65531 raw, and the result is clamped to the raw maximum.
    far->StepUp();
    EXPECT_EQ(INT32_MAX, far->m_rValue.GetRaw());
}

}  // namespace
