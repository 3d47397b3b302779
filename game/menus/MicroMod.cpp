/*
 * Draws one tile of the mods menu. For a mod that is both downloaded and switchable, it also keeps
 * a check and a cross in step with the save-record byte at kFirstSwitchOffset + index. The
 * constructor adds each animation it creates to the engine, and the destructor passes all three
 * pointers to DeleteAnimation with that engine. Touch sends hits on the check or the cross to
 * SetSwitch, which writes the record, updates the art and plays the matching voice line.
 */
#include "game/menus/MicroMod.h"

#include "game/menus/DeleteAnimation.h"
#include "game/menus/FrontEndHelpers.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenRecord.h"
#include "game/shell/GameSceneManager.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const std::uint32_t kVoiceCategory = 1;
char const kSwitchedOnVoice[] = "GVNA060";
char const kSwitchedOffVoice[] = "GVNA061";

}  // namespace

MicroMod::MicroMod(ka::AnimationEngine& engine, ka::AnimDataMap& animDataMap, std::uint32_t index, bool downloaded,
                   bool toggleable)
    : m_pModAnim(nullptr),
      m_pCheckAnim(nullptr),
      m_pCrossAnim(nullptr),
      m_pAnimDataMap(&animDataMap),
      m_pAnimEngine(&engine),
      m_bDownloaded(downloaded),
      m_bToggleable(toggleable),
      m_bEnabled(false),
      m_uIndex(index)
{
    m_pModAnim = screen::NewAnchoredAnimation(animDataMap, "M4_Mod");
    // The frame held is the mod index, so each tile shows its own picture within the Downloaded or
    // Locked sequence.
    m_pModAnim->Hold(ka::HashString(downloaded ? "Downloaded" : "Locked"), static_cast<std::int32_t>(index), false,
                     false);
    engine.AddAnimation(m_pModAnim);
    // A tile without a switch stops here with both switch pointers null; SetPosition and Touch
    // check HasSwitch before using them.
    if (!HasSwitch()) {
        return;
    }
    // m_bEnabled is loaded from the record before ShowSwitch, so the art opens in the saved state.
    m_bEnabled = IsSwitchedOnInRecord();
    m_pCheckAnim = screen::NewAnchoredAnimation(animDataMap, "M4_CheckCross");
    m_pCrossAnim = screen::NewAnchoredAnimation(animDataMap, "M4_CheckCross");
    ShowSwitch(m_bEnabled);
    engine.AddAnimation(m_pCheckAnim);
    engine.AddAnimation(m_pCrossAnim);
}

MicroMod::~MicroMod()
{
    DeleteAnimation(m_pAnimEngine, m_pModAnim);
    DeleteAnimation(m_pAnimEngine, m_pCheckAnim);
    DeleteAnimation(m_pAnimEngine, m_pCrossAnim);
}

bool MicroMod::IsSwitchedOnInRecord() const
{
    return screen::RecordFlag(kFirstSwitchOffset + m_uIndex);
}

void MicroMod::ShowSwitch(bool on)
{
    // On shows a lit check and an unlit cross; off shows the reverse.
    screen::HoldFirstFrame(m_pCheckAnim, on ? "LitY" : "UnlitY");
    screen::HoldFirstFrame(m_pCrossAnim, on ? "UnlitX" : "LitX");
}

void MicroMod::SetPosition(ka::Vector3 position)
{
    m_pModAnim->SetPosition(position);
    if (!HasSwitch()) {
        return;
    }
    // The switches sit one depth unit nearer than the tile, so a tile at depth 10 puts them at 9.
    Fixed const depth = position.z - Fixed(1);
    m_pCheckAnim->SetPosition(screen::PointOf(m_pModAnim, "Check", depth));
    m_pCrossAnim->SetPosition(screen::PointOf(m_pModAnim, "Cross", depth));
}

void MicroMod::SetSwitch(bool on)
{
    m_bEnabled = on;
    screen::SetRecordByte(kFirstSwitchOffset + m_uIndex, on ? 1 : 0);
    ShowSwitch(on);
    screen::PlayByName(on ? kSwitchedOnVoice : kSwitchedOffVoice, kVoiceCategory);
}

bool MicroMod::Touch(ka::Vector2 point)
{
    if (!HasSwitch()) {
        return false;
    }
    if (m_pCheckAnim->HitTest(point)) {
        SetSwitch(true);
        // The achievement is awarded on every check hit, even when the mod is already on; a null
        // manager skips it.
        if (GameSceneManager* const manager = screen::Manager()) {
            manager->AwardAchievement(GameBadge::eGameAchievement9);
        }
        return true;
    }
    if (m_pCrossAnim->HitTest(point)) {
        SetSwitch(false);
        return true;
    }
    // A miss returns false, so the menu can go on to test the other tiles.
    return false;
}

}  // namespace game
