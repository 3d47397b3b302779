// The game's debug settings: its tunables and switches around the
// framework's, a few framework values overridden, and the title's pace.
#include "game/shell/GameTitle.h"

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"

namespace game {

namespace {

using ka::SettingType;
// Fixed-point value type of the settings, built here only through FromRaw with the 16.16 raw
// numbers from the tables.
typedef ka::Settings::Value Value;

// One registration; real values are 16.16 raw, the others whole numbers.
struct GameSetting {
    char const* name;
    // Chooses the Register call in Register's switch; the four constants below keep the rows
    // short.
    SettingType::eSettingType type;
    // For Bool, nonzero means true, and minimum, maximum and step are left 0 and not used.
    std::int32_t value;
    std::int32_t minimum;
    // Range and increment for Real, S32 and U32 rows; Shake Count Trigger and Shake Sensitivity
    // are the only rows with a nonzero minimum.
    std::int32_t maximum;
    std::int32_t step;
    char const* group;
};

// Group labels passed with each registration; the game's rows use these six.
char const kGlobal[] = "1.Global";
char const kGeneral[] = "A1.GrimboltGeneral";
char const kPlayer[] = "A1.GrimboltPlayer";
char const kEnemy[] = "A1.GrimboltEnemy";
char const kMatch[] = "A2.MonsterMatch";
char const kGuess[] = "A3.GuessTheMonster";

const SettingType::eSettingType kBool = SettingType::Bool;
const SettingType::eSettingType kReal = SettingType::Real;
const SettingType::eSettingType kU32 = SettingType::U32;
const SettingType::eSettingType kS32 = SettingType::S32;

// Truncates toward zero: R(2.5) is 163840 and R(5.0) is 327680.
constexpr std::int32_t R(double value)
{
    return static_cast<std::int32_t>(value * 65536.0);
}
// 0.1 times 65536 is 6553.6, so every real step here is slightly under a tenth.
const std::int32_t kTenth = 6553;  // 0.1 in 16.16, truncated

// Registered before the framework's settings.
GameSetting const kBeforeFramework[] = {
    {"Unlock All Games", kBool, 1, 0, 0, 0, kGlobal},
    {"Unlock All Unlockables", kBool, 0, 0, 0, 0, kGlobal},
    {"Unlock All Levels", kBool, 0, 0, 0, 0, kGeneral},
    {"Skip Tutorials", kBool, 0, 0, 0, 0, kGeneral},
    {"Skip Minigames", kBool, 0, 0, 0, 0, kGeneral},
    {"Adjust Clear Color", kBool, 0, 0, 0, 0, kGeneral},
    {"Draw Path Graph", kBool, 0, 0, 0, 0, kGeneral},
    {"Draw Pathfinding", kBool, 0, 0, 0, 0, kGeneral},
    {"Draw Viewcones", kBool, 0, 0, 0, 0, kGeneral},
    {"Touch Interactables", kBool, 0, 0, 0, 0, kGeneral},
    {"Interactable Cooldown", kU32, 15, 0, 100, 1, kGeneral},
    {"PlayerMoveSpeed", kReal, R(2.5), 0, R(5.0), kTenth, kPlayer},
    {"SpitballMoveSpeed", kReal, R(7.0), 0, R(10.0), kTenth, kPlayer},
    {"InteractionDistance", kU32, 35, 0, 100, 2, kPlayer},
    {"BellBeltUsageDistance", kU32, 50, 0, 100, 2, kPlayer},
    {"BellBeltAutoDistance", kU32, 35, 0, 100, 2, kPlayer},
    {"ShowLastSeenPosition", kBool, 0, 0, 0, 0, kEnemy},
    {"BasicPauseLength", kReal, R(3.0), 0, R(10.0), kTenth, kEnemy},
    {"BasicMoveSpeed", kReal, R(1.0), 0, R(5.0), kTenth, kEnemy},
    {"BasicChaseSpeed", kReal, 0x19999, 0, R(5.0), kTenth, kEnemy},
    {"BasicLungeSpeed", kReal, R(3.0), 0, R(6.0), kTenth, kEnemy},
    {"BasicLungePrepTime", kReal, R(0.5), 0, R(3.0), kTenth, kEnemy},
    {"BasicLungeDuration", kReal, 0xCCCC, 0, R(3.0), kTenth, kEnemy},
    {"BasicLungeTriggerRadius", kU32, 35, 0, 70, 1, kEnemy},
    {"BasicViewConeDegrees", kU32, 130, 0, 360, 2, kEnemy},
    {"BasicLightViewDist", kU32, 150, 0, 300, 1, kEnemy},
    {"BasicShadowViewDist", kU32, 10, 0, 200, 1, kEnemy},
    {"JudgePauseLength", kReal, R(3.0), 0, R(10.0), kTenth, kEnemy},
    {"JudgeMoveSpeed", kReal, R(1.0), 0, R(5.0), kTenth, kEnemy},
    {"JudgeChaseSpeed", kReal, 0x19999, 0, R(5.0), kTenth, kEnemy},
    {"JudgeLungeSpeed", kReal, R(3.0), 0, R(6.0), kTenth, kEnemy},
    {"JudgeLungePrepTime", kReal, R(0.5), 0, R(3.0), kTenth, kEnemy},
    {"JudgeLungeDuration", kReal, 0xCCCC, 0, R(3.0), kTenth, kEnemy},
    {"JudgeLungeTriggerRadius", kU32, 55, 0, 70, 1, kEnemy},
    {"JudgeViewConeDegrees", kU32, 130, 0, 360, 2, kEnemy},
    {"JudgeLightViewDist", kU32, 150, 0, 300, 1, kEnemy},
    {"JudgeShadowViewDist", kU32, 40, 0, 200, 1, kEnemy},
};

// Registered after them.
GameSetting const kAfterFramework[] = {
    {"TimeLimit", kU32, 75000, 0, 90000, 1000, kMatch},
    {"NumberOfBonusTiles", kU32, 2, 0, 10, 2, kMatch},
    {"BonusTilesSwitch", kBool, 0, 0, 0, 0, kMatch},
    {"HowQuicklyBonusTilesSwitch", kU32, 300, 0, 3000, 50, kMatch},
    {"FlipTime", kU32, 1000, 0, 30000, 50, kMatch},
    {"TimeBetweenVOsInHTP", kU32, 500, 0, 2000, 10, kMatch},
    {"A2 Level", kS32, 0, 0, 5, 1, kMatch},
    {"A3 Level", kS32, 0, 0, 5, 1, kGuess},
    {"Shake Count Trigger", kU32, 5, 1, 10, 1, kGlobal},
    {"Shake Sensitivity", kReal, R(30.0), R(25.0), R(50.0), R(1.0), kGlobal},
};

// The framework's sound settings as this title wants them.
struct SoundLevel {
    char const* name;
    // A whole number, passed to SetU32Value as it stands.
    std::uint32_t value;
};
// Applied through SetU32Value once kafw::Title::RegisterSettings has run.
SoundLevel const kSoundLevels[] = {
    {"Background Music Level", 85},
    {"Sound Duck Amount", 40},
    {"Sound Duck Step", 8},
    {"Sound Ramp Up Step", 4},
};

// 20 frames a second of 3 ticks (1/60 s) each.
const std::uint8_t kFrameRate = 20;
// Written straight into the game host, not through a setting.
const std::uint8_t kFrameStep = 3;

// N comes from the array's size, so rows can be added without keeping a count.
template <std::size_t N>
void Register(ka::Settings& settings, GameSetting const (&table)[N])
{
    for (GameSetting const& s : table) {
        switch (s.type) {
        // Only value is read; the row's minimum, maximum and step are ignored.
        case SettingType::Bool: settings.RegisterBool(s.name, s.value != 0, s.group); break;
        case SettingType::Real:
            // All four numbers are raw 16.16: PlayerMoveSpeed registers 2.5 from 163840, a range
            // of 0 to 5.0 and a step of 6553.
            settings.RegisterReal(s.name, Value::FromRaw(s.value), Value::FromRaw(s.minimum),
                                  Value::FromRaw(s.maximum), Value::FromRaw(s.step), s.group);
            break;
        // The signed rows are the A2 and A3 levels, 0 to 5 in steps of 1.
        case SettingType::S32: settings.RegisterS32(s.name, s.value, s.minimum, s.maximum, s.step, s.group); break;
        // U32 and any other type land here, with each number cast to unsigned; every row that
        // reaches this branch has non-negative numbers.
        default:
            settings.RegisterU32(s.name, static_cast<std::uint32_t>(s.value), static_cast<std::uint32_t>(s.minimum),
                                 static_cast<std::uint32_t>(s.maximum), static_cast<std::uint32_t>(s.step), s.group);
            break;
        }
    }
}

}  // namespace

void GameTitle::RegisterSettings()
{
    // Dereferenced without a check, so the settings object must exist before the title registers
    // its settings.
    ka::Settings& settings = *ka::Settings::s_pSettings;
    // Order of the whole call: the first table, the framework's own settings, the overrides of
    // framework values and the host's pace, then the second table.
    Register(settings, kBeforeFramework);

    kafw::Title::RegisterSettings();
    // Placed after the framework's registration, so the values set below replace whatever that
    // call gave these names.
    settings.SetBoolValue("Throttle Framerate", true);
    ka::GameHost::s_pGameHost->m_uTargetFrameRate = kFrameRate;
    ka::GameHost::s_pGameHost->m_uFrameStep = kFrameStep;
    settings.SetBoolValue("Print FPS", false);
    for (SoundLevel const& level : kSoundLevels) {
        settings.SetU32Value(level.name, level.value);
    }

    // The second table follows the framework's settings and the overrides.
    Register(settings, kAfterFramework);
}

}  // namespace game
