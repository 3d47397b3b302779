/*
 * Builds each element of a stealth level from its level entry. Every factory picks an animation
 * name and a step string, and one of two templates does the rest: it finds the entry's context
 * pool, allocates the element and hands it to RunSteps, which performs the letters in the order
 * written. Animated gives the constructor the pool's animation data by name; Plain constructs from
 * the pool alone. Editing a step string changes when position, depth, style and attributes reach
 * the element relative to Init. Only the enemy factory holds state, a counter shared by every call
 * in the process.
 */
#include "game/stealth/LevelElementFactories.h"

#include "engine/core/AgentContainer.h"
#include "engine/core/AgentEntry.h"
#include "engine/core/AgentFactoryManager.h"
#include "engine/core/AgentStyle.h"
#include "engine/core/AttributeList.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/level/LevelElementSetup.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Bed.h"
#include "game/stealth/BellBelt.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Collectable.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/EndLevelVolume.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/EnemyPausePoint.h"
#include "game/stealth/Gong.h"
#include "game/stealth/GraphPoint.h"
#include "game/stealth/LevelDoor.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/LightSourceBase.h"
#include "game/stealth/ParentAlarm.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Pig.h"
#include "game/stealth/SimpleInteractable.h"
#include "game/stealth/SlidingLadder.h"
#include "game/stealth/Spitball.h"
#include "game/stealth/Train.h"
#include "game/stealth/TutorialTrigger.h"

#include <string>

namespace game {

// Each static_assert recomputes the element's hash at compile time from its class name. An id
// constant in the header that drifts from HashString of that name stops the build.
static_assert(GraphPointFactory::kElementTypeId == ka::HashString("GraphPoint"), "element type id of GraphPoint");
static_assert(EnemyPausePointFactory::kElementTypeId == ka::HashString("EnemyPausePoint"), "element type id of EnemyPausePoint");
static_assert(CandleFactory::kElementTypeId == ka::HashString("Candle"), "element type id of Candle");
static_assert(TutorialTriggerFactory::kElementTypeId == ka::HashString("TutorialTrigger"), "element type id of TutorialTrigger");
static_assert(LevelDoorFactory::kElementTypeId == ka::HashString("LevelDoor"), "element type id of LevelDoor");
static_assert(EndLevelVolumeFactory::kElementTypeId == ka::HashString("EndLevelVolume"), "element type id of EndLevelVolume");
static_assert(ParentAlarmFactory::kElementTypeId == ka::HashString("ParentAlarm"), "element type id of ParentAlarm");
static_assert(BedFactory::kElementTypeId == ka::HashString("Bed"), "element type id of Bed");
static_assert(CollectableFactory::kElementTypeId == ka::HashString("Collectable"), "element type id of Collectable");
static_assert(SpitballFactory::kElementTypeId == ka::HashString("Spitball"), "element type id of Spitball");
static_assert(BellBeltFactory::kElementTypeId == ka::HashString("BellBelt"), "element type id of BellBelt");
static_assert(PennantFactory::kElementTypeId == ka::HashString("Pennant"), "element type id of Pennant");
static_assert(EnemyFactory::kElementTypeId == ka::HashString("Enemy"), "element type id of Enemy");
static_assert(SimpleInteractableFactory::kElementTypeId == ka::HashString("SimpleInteractable"), "element type id of SimpleInteractable");
static_assert(LightInteractableFactory::kElementTypeId == ka::HashString("LightInteractable"), "element type id of LightInteractable");
static_assert(GongFactory::kElementTypeId == ka::HashString("Gong"), "element type id of Gong");
static_assert(BearRugFactory::kElementTypeId == ka::HashString("BearRug"), "element type id of BearRug");
static_assert(PigFactory::kElementTypeId == ka::HashString("Pig"), "element type id of Pig");
static_assert(TrainFactory::kElementTypeId == ka::HashString("Train"), "element type id of Train");
static_assert(ActivityDoorFactory::kElementTypeId == ka::HashString("ActivityDoor"), "element type id of ActivityDoor");
static_assert(SlidingLadderFactory::kElementTypeId == ka::HashString("SlidingLadder"), "element type id of SlidingLadder");

namespace {

// 16.16 fixed point: Fixed(297) stores 297 × 65536 = 0x1290000, the same raw depth LevelDoor
// declares as kDepthRaw.
typedef ka::FixedPoint<long, 16u> Fixed;

// Fixed depths of the elements placed with one (16.16).
Fixed const kDepth20 = Fixed(20);
Fixed const kDepth293 = Fixed(293);
Fixed const kDepth295 = Fixed(295);
Fixed const kDepth297 = Fixed(297);

// The creation steps, performed in the order written:
//   P  position (x, y) of the entry with the fixed depth z
//   E  position of the entry unchanged
//   D  depth rule set on the tile animation
//   2  the character's position (x, y), keeping its depth
//   d  depth rule set through the character's SetDepth
//   R  parent: the arena that holds the entry's container
//   S  the style's pairs, when there is a style
//   L  the alarm's light: the light attribute with texture 2
//   A  the entry's attributes
//   I  Init
void RunSteps(ka::Entity& element, ka::AgentEntry const& entry, ka::AgentStyle const* style,
              ka::AttributeList const& attributes, char const* steps, Fixed z)
{
    // This is null when the element is not a Character, as with volumes and graph points. The D, 2
    // and d steps then do nothing, while the other steps work on any Entity.
    ka::Character* const character = ka::dynamic_downcast<ka::Character>(&element);
    // Only x and y of the entry are kept here. P pairs them with the caller's z, and 2 passes them
    // alone so the character's depth is left as it was.
    ka::Vector2 const xy(entry.m_Position.x, entry.m_Position.y);
    // An unknown letter falls to the default and is skipped, so a mistyped letter silently drops
    // that step.
    for (char const* step = steps; *step != '\0'; ++step) {
        switch (*step) {
        case 'P':
            element.SetPosition(ka::Vector3(xy, z));
            break;
        case 'E':
            // Unlike P, this takes the entry's full position, its z included, instead of a fixed
            // depth.
            element.SetPosition(entry.m_Position);
            break;
        case 'D':
            // Both the character and its tile animation must exist. The depth comes from
            // DepthOfCollisionRect and is set on the animation itself, separately from the z that
            // P gave the element's position.
            if (character != nullptr && character->GetTileAnimation() != nullptr) {
                character->GetTileAnimation()->SetDepth(DepthOfCollisionRect(character->GetTileAnimation()));
            }
            break;
        case '2':
            if (character != nullptr) {
                character->SetPosition(xy);
            }
            break;
        case 'd':
            if (character != nullptr) {
                // Unlike D, the collision-rect depth goes through the character's SetDepth rather
                // than straight to its tile animation.
                character->SetDepth(DepthOfCollisionRect(character->GetTileAnimation()));
            }
            break;
        case 'R':
            // An entry without a container gets a null parent.
            element.SetParent(entry.m_pContainer != nullptr ? entry.m_pContainer->GetOwner() : nullptr);
            break;
        case 'S':
            if (style != nullptr) {
                // A null style skips the step, so a string may keep S for entries placed without a
                // style.
                style->Apply(&element);
            }
            break;
        case 'L':
            element.HandleAction(LightSourceBase::kKeyLight, 2u);
            break;
        case 'A':
            // In every step string here S comes before A, so the entry's attributes reach the
            // element after the style's pairs.
            attributes.Apply(&element);
            break;
        case 'I':
            // Init runs where its letter stands. Steps written after it, such as the candle's E
            // and D or the alarm's E, reach an element that is already initialised.
            element.Init();
            break;
        default:
            break;
        }
    }
}

// Returns null when the pool has no animation map; the caller still constructs the element with
// that null data.
ka::TileAnimData* AnimData(ka::ContextPool& pool, std::string const& name)
{
    ka::AnimDataMap* const map = pool.GetAnimDataMap();
    return map != nullptr ? map->GetAnimData(name) : nullptr;
}

// An element with animation data, built by steps.
template <class T>
ka::Agent* Animated(ka::AgentEntry* entry, ka::AgentStyle const* style, ka::AttributeList const& attributes,
                    std::string const& animation, char const* steps, Fixed z = Fixed(0))
{
    // Without a pool nothing is allocated, and null goes back to the caller.
    ka::ContextPool* const pool = kafw::PoolOfEntry(entry, T::typeInfo.m_szName);
    if (pool == nullptr) {
        return nullptr;
    }
    // The element is heap-allocated and returned as an Agent; neither template keeps a pointer to
    // it.
    T* const element = new T(*pool, AnimData(*pool, animation));
    RunSteps(*element, *entry, style, attributes, steps, z);
    return element;
}

// An element without animation (volumes, graph points), built by steps.
template <class T>
ka::Agent* Plain(ka::AgentEntry* entry, ka::AgentStyle const* style, ka::AttributeList const& attributes,
                 char const* what, char const* steps)
{
    // Here the name given to PoolOfEntry is the factory name passed by the caller, not a type-info
    // name.
    ka::ContextPool* const pool = kafw::PoolOfEntry(entry, what);
    if (pool == nullptr) {
        return nullptr;
    }
    // These classes take only the pool, so no animation data is looked up.
    T* const element = new T(*pool);
    RunSteps(*element, *entry, style, attributes, steps, Fixed(0));
    return element;
}

}  // namespace

ka::Agent* GraphPointFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                          ka::AttributeList const& attributes)
{
    // ERSAI places the point at the entry's own position, z included, then sets parent, style and
    // attributes before Init.
    return Plain<GraphPoint>(entry, style, attributes, "GraphPointFactory", "ERSAI");
}

ka::Agent* EnemyPausePointFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                               ka::AttributeList const& attributes)
{
    // ESAI is the graph point's sequence without a parent.
    return Plain<EnemyPausePoint>(entry, style, attributes, "EnemyPausePointFactory", "ESAI");
}

ka::Agent* CandleFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                      ka::AttributeList const& attributes)
{
    // With RAIED, position and animation depth are set only after Init, so Init sees the candle
    // before its entry position. It shares "A1_Light" with the lamps.
    return Animated<Candle>(entry, style, attributes, "A1_Light", "RAIED");
}

ka::Agent* TutorialTriggerFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                               ka::AttributeList const& attributes)
{
    return Plain<TutorialTrigger>(entry, style, attributes, "TutorialTriggerFactory", "ERSAI");
}

ka::Agent* LevelDoorFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                         ka::AttributeList const& attributes)
{
    // Doors follow the level's style; a staircase looks the same in every style.
    std::string animation = "A1_Staircase";
    if (attributes.FindAttribute(LevelDoor::kKeyStaircase) == nullptr) {
        // Example: a style named X gives "A1_Doors_X", and no style gives "A1_Doors_Library". Any
        // staircase attribute selects "A1_Staircase" whatever its value, since only its presence
        // is checked.
        animation = std::string("A1_Doors_") + (style != nullptr ? style->m_szName : "Library");
    }
    // P comes before A because the orientation attribute flips the door by where it stands, so the
    // position must be set before attributes arrive. The 297 matches LevelDoor's kDepthRaw.
    return Animated<LevelDoor>(entry, style, attributes, animation, "PDRSAI", kDepth297);
}

ka::Agent* EndLevelVolumeFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                              ka::AttributeList const& attributes)
{
    return Plain<EndLevelVolume>(entry, style, attributes, "EndLevelVolumeFactory", "ERSAI");
}

ka::Agent* ParentAlarmFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                           ka::AttributeList const& attributes)
{
    // There is no S, so the alarm never gets the style's pairs. L sends the light with texture 2
    // before the attributes, and E applies the entry's full position only after Init.
    return Animated<ParentAlarm>(entry, style, attributes, "A1_ParentAlarm", "RLAIE");
}

ka::Agent* BedFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                   ka::AttributeList const& attributes)
{
    // There is no style here. The attributes come before the position (2), and d then sets the
    // depth through the character; all of this happens before Init.
    return Animated<Bed>(entry, style, attributes, "A1_Bed", "RA2dI");
}

ka::Agent* CollectableFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                           ka::AttributeList const& attributes)
{
    // Collectables and pennants share the "A1_Collectibles" animation, depth 293 and PRSAI; only
    // the class constructed differs.
    return Animated<Collectable>(entry, style, attributes, "A1_Collectibles", "PRSAI", kDepth293);
}

ka::Agent* SpitballFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                        ka::AttributeList const& attributes)
{
    // Spitballs get the same depth and steps as collectables.
    return Animated<Spitball>(entry, style, attributes, "A1_Spitball", "PRSAI", kDepth293);
}

ka::Agent* BellBeltFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                        ka::AttributeList const& attributes)
{
    return Animated<BellBelt>(entry, style, attributes, "A1_BellBelt", "PRSAI", kDepth293);
}

ka::Agent* PennantFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                       ka::AttributeList const& attributes)
{
    return Animated<Pennant>(entry, style, attributes, "A1_Collectibles", "PRSAI", kDepth293);
}

ka::Agent* EnemyFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                     ka::AttributeList const& attributes)
{
    // Basic enemies take the three rival looks in turn, across levels; judges
    // do not move the turn on.
    static std::uint32_t iType = 0u;
    ka::KeyValuePair const* const kind = attributes.FindAttribute(Enemy::kKeyKind);
    std::string animation = "A1_Judge";
    // A missing kind or any value but 1 makes a basic enemy. Trace: four basic enemies in a row
    // get A1_Rival1, A1_Rival2, A1_Rival3, then A1_Rival1 again, whatever judges come between.
    if (kind == nullptr || kind->m_uValue != 1u) {
        animation = "A1_Rival" + std::to_string(iType + 1u);
        iType = (iType + 1u) % 3u;
    }
    return Animated<Enemy>(entry, style, attributes, animation, "PRSAI", kDepth20);
}

ka::Agent* SimpleInteractableFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                                  ka::AttributeList const& attributes)
{
    // Without "type" the toy has no kind and no look: nothing is built. A kind
    // outside the table still builds a toy, with the empty animation name.
    ka::KeyValuePair const* const type = attributes.FindAttribute(kKeyType);
    if (type == nullptr) {
        ka::AutomationPrintf("SimpleInteractableFactory: an entry without \"type\"; nothing built\n");
        return nullptr;
    }
    // The animation name comes from the type value. PDRSAI puts the toy at depth 20 and gives its
    // animation the collision-rect depth before parent, style and attributes.
    return Animated<SimpleInteractable>(entry, style, attributes, SimpleInteractable::AnimationOfType(type->m_uValue),
                                        "PDRSAI", kDepth20);
}

ka::Agent* LightInteractableFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                                 ka::AttributeList const& attributes)
{
    // RSAPI applies style and attributes before the position, so the lamp reaches z 20 only just
    // before Init.
    return Animated<LightInteractable>(entry, style, attributes, "A1_Light", "RSAPI", kDepth20);
}

ka::Agent* GongFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                    ka::AttributeList const& attributes)
{
    // The gong uses the noise toy's steps and depth.
    return Animated<Gong>(entry, style, attributes, "A1_Gong", "PDRSAI", kDepth20);
}

ka::Agent* BearRugFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                       ka::AttributeList const& attributes)
{
    // Rug, pig and train share depth 295 and PRSAI.
    return Animated<BearRug>(entry, style, attributes, "A1_BearRug", "PRSAI", kDepth295);
}

ka::Agent* PigFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                   ka::AttributeList const& attributes)
{
    return Animated<Pig>(entry, style, attributes, "A1_Pig", "PRSAI", kDepth295);
}

ka::Agent* TrainFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                     ka::AttributeList const& attributes)
{
    return Animated<Train>(entry, style, attributes, "A1_Train", "PRSAI", kDepth295);
}

ka::Agent* ActivityDoorFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                            ka::AttributeList const& attributes)
{
    // This uses LevelDoor's steps but at depth 293, with one animation name whatever the style.
    return Animated<ActivityDoor>(entry, style, attributes, "A1_SecretDoor", "PDRSAI", kDepth293);
}

ka::Agent* SlidingLadderFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                             ka::AttributeList const& attributes)
{
    // The ladder sits at the enemies' depth of 20.
    return Animated<SlidingLadder>(entry, style, attributes, "A1_Ladder", "PRSAI", kDepth20);
}

// Each GetElementTypeId returns the constant the static_asserts above check, so the runtime id and
// the compile-time check are one value.
std::uint32_t GraphPointFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t EnemyPausePointFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t CandleFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t TutorialTriggerFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t LevelDoorFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t EndLevelVolumeFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t ParentAlarmFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t BedFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t CollectableFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t SpitballFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t BellBeltFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t PennantFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t EnemyFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t SimpleInteractableFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t LightInteractableFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t GongFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t BearRugFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t PigFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t TrainFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t ActivityDoorFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

std::uint32_t SlidingLadderFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

void RegisterStealthFactories(ka::AgentFactoryManager& manager)
{
    // There is one call per factory class of this file, 21 in all; each new factory is handed to
    // the manager and no pointer is kept here.
    manager.Register(new GraphPointFactory);
    manager.Register(new EnemyPausePointFactory);
    manager.Register(new CandleFactory);
    manager.Register(new TutorialTriggerFactory);
    manager.Register(new LevelDoorFactory);
    manager.Register(new EndLevelVolumeFactory);
    manager.Register(new ParentAlarmFactory);
    manager.Register(new BedFactory);
    manager.Register(new CollectableFactory);
    manager.Register(new SpitballFactory);
    manager.Register(new BellBeltFactory);
    manager.Register(new PennantFactory);
    manager.Register(new EnemyFactory);
    manager.Register(new SimpleInteractableFactory);
    manager.Register(new LightInteractableFactory);
    manager.Register(new GongFactory);
    manager.Register(new BearRugFactory);
    manager.Register(new PigFactory);
    manager.Register(new TrainFactory);
    manager.Register(new ActivityDoorFactory);
    manager.Register(new SlidingLadderFactory);
}

}  // namespace game
