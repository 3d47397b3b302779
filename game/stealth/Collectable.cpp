/*
 * Turns a placed collectable into a card, souvenir or token and shows it while idle. On first
 * contact it moves to collected, records the find in the save game, awards badges and reports to
 * the scene. Init resolves a generic entry through the current scene's row of the level
 * collectable table, and a card or souvenir already marked found goes straight to collected. The
 * helpers in the unnamed namespace do nothing when the scene manager or save game is missing, so
 * the pickup still works without them.
 */
#include "game/stealth/Collectable.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"

#include <cstddef>

namespace game {

namespace {

// The header's literal hashes must equal the hash function's results; a renamed or changed hash
// stops the build here.
static_assert(Collectable::kTypeCollectable == ka::HashString("Collectable"), "collectable type");
static_assert(Collectable::kTypeScareCard == ka::HashString("ScareCard"), "scare card type");
static_assert(Collectable::kTypeSouvenir == ka::HashString("Souvenir"), "souvenir type");
static_assert(Collectable::kTypeToken == ka::HashString("Token"), "token type");
static_assert(Collectable::kKeyType == kKeyType, "type attribute");

typedef GameSceneManager::LevelResult LevelResult;

// The current level's row of the level collectable table, or null; looking
// never adds a row.
t_Collectable const* LevelRow()
{
    kafw::SceneManager const* const manager = kafw::SceneManager::sm_pInstance;
    if (manager == nullptr) {
        return nullptr;
    }
    auto const row = GameSceneManager::s_LevelCollectableIdMap.find(manager->GetSceneId());
    return row != GameSceneManager::s_LevelCollectableIdMap.end() ? &row->second : nullptr;
}

GameSaveGameData* Record()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->Record() : nullptr;
}

// Found flags of one kind (base offset, twelve bytes); indices past the
// twelve read as not found and are never written.
bool IsFound(std::size_t base, std::uint32_t index)
{
    GameSaveGameData const* const record = Record();
    return record != nullptr && index < Collectable::kKinds && record->U8(base + index) != 0;
}

void SetFound(std::size_t base, std::uint32_t index)
{
    if (GameSaveGameData* const record = Record()) {
        if (index < Collectable::kKinds) {
            record->SetU8(base + index, 1u);
        }
    }
}

void SetNews(std::size_t offset)
{
    if (GameSaveGameData* const record = Record()) {
        record->SetU8(offset, 1u);
    }
}

// Found flags first to last, inclusive.
bool AllFound(std::size_t base, std::uint32_t first, std::uint32_t last)
{
    for (std::uint32_t index = first; index <= last; ++index) {
        if (!IsFound(base, index)) {
            return false;
        }
    }
    return true;
}

void SetLevelFlag(int flag)
{
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        // Only ever set to 1 here, never cleared.
        manager->m_LevelResult.flags[flag] = 1u;
    }
}

void Award(GameBadge::eGameBadge badge)
{
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->AwardBadge(badge);
    }
}

}  // namespace

CollectableIdleState::CollectableIdleState(ka::Character& owner) : PickupBaseState(owner, PickupBase::kStateIdle) {}

void CollectableIdleState::OnEnter()
{
    Collectable& collectable = *GetContext<Collectable>();
    if (ka::TileAnimation* const animation = collectable.GetTileAnimation()) {
        animation->SetVisible(true);
    }
    collectable.SetCollidable(true);
}

void CollectableIdleState::OnCollision(ka::CollisionInfo const& info)
{
    // The other hull's owner, or null when the contact names none; Collect does not look at it.
    GetContext<Collectable>()->Collect(info.m_pOther != nullptr ? info.m_pOther->GetOwner() : nullptr);
}

CollectableCollectedState::CollectableCollectedState(ka::Character& owner)
    : PickupBaseState(owner, PickupBase::kStateCollected)
{
}

void CollectableCollectedState::OnEnter()
{
    Collectable& collectable = *GetContext<Collectable>();
    collectable.SetCollidable(false);
    if (ka::TileAnimation* const animation = collectable.GetTileAnimation()) {
        // For a souvenir this plays "SouvenirCollect"; a type still "Collectable" asks for
        // "CollectableCollect".
        animation->Play(ka::HashAppend(collectable.m_Type, "Collect"), 0);
    }
}

void CollectableCollectedState::OnAnimEnd()
{
    if (ka::TileAnimation* const animation = GetContext<Collectable>()->GetTileAnimation()) {
        animation->SetVisible(false);
    }
}

KA_DEFINE_TYPE_INFO(Collectable, PickupBase);

Collectable::Collectable(ka::ContextPool& pool, ka::TileAnimData* data)
    : PickupBase(pool, data), m_Type(kTypeCollectable), m_Index(0u), m_IdleState(*this), m_CollectedState(*this)
{
    SetRegistration(kOriginPoint);
}

Collectable::~Collectable() = default;

bool Collectable::HandleAction(std::uint32_t key, std::uint32_t value)
{
    // Only the type key is taken; the index comes from the table in Init, never from an attribute.
    if (key != kKeyType) {
        return ka::Entity::HandleAction(key, value);
    }
    m_Type = value;
    return true;
}

void Collectable::Init()
{
    PickupBase::Init();
    // Only a generic entry consults the table. An entry given "ScareCard" or "Souvenir" directly
    // keeps index 0 and is never checked against earlier finds.
    if (m_Type == kTypeCollectable) {
        if (t_Collectable const* const row = LevelRow()) {
            // The index is taken even for a row whose type is neither card nor souvenir. Such an
            // entry keeps type "Collectable" and plays no sequence below.
            m_Index = row->index;
            bool const card = row->type == kTypeScareCard;
            bool const souvenir = row->type == kTypeSouvenir;
            if (card || souvenir) {
                m_Type = row->type;
                // Marks that the level has a card or souvenir to find, whether or not it was found
                // before.
                SetLevelFlag(card ? LevelResult::kHasScareCard : LevelResult::kHasSouvenir);
                if (IsFound(card ? GameSaveGameData::kScareCardFound : GameSaveGameData::kSouvenirFound, m_Index)) {
                    SetLevelFlag(LevelResult::kCollectableOwned);
                    // Entering collected from Init also runs that state's entry, so the collect
                    // sequence starts and is then replaced below while hidden.
                    m_StateMachine.SwitchToState(kStateCollected);
                    if (ka::TileAnimation* const animation = GetTileAnimation()) {
                        animation->SetVisible(false);
                    }
                }
            }
        }
    }
    if (m_Type == kTypeScareCard || m_Type == kTypeSouvenir || m_Type == kTypeToken) {
        // Also for one found before: it stays hidden.
        if (ka::TileAnimation* const animation = GetTileAnimation()) {
            animation->Play(m_Type, 0);
        }
    }
}

void Collectable::InitStateMachine()
{
    m_StateMachine.InitStateMachine(kStateIdle);
}

void Collectable::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_CollectedState);
}

void Collectable::Collect(ka::RTTIBase*)
{
    m_StateMachine.SwitchToState(kStateCollected);
    t_Collectable const* const row = LevelRow();
    // Read from the row before the type branches, so the scene gets it for tokens too.
    bool const flag = row != nullptr && row->scareCard;
    if (m_Type == kTypeScareCard) {
        // The creature-maker news is raised only for an index within the twelve; the frat room
        // news below is raised for any card.
        if (m_Index < kKinds) {
            SetNews(GameSaveGameData::kCreatureMakerNews);
        }
        SetFound(GameSaveGameData::kScareCardFound, m_Index);
        SetNews(GameSaveGameData::kFratRoomNews);
        Award(GameBadge::eGameBadge13);
        // Checked after SetFound, so the card just taken counts toward all twelve.
        if (AllFound(GameSaveGameData::kScareCardFound, 0u, kKinds - 1u)) {
            Award(GameBadge::eGameBadge16);
        }
        // Card 0 plays no part in this one.
        if (AllFound(GameSaveGameData::kScareCardFound, 1u, kKinds - 1u)) {
            Award(GameBadge::eGameBadge12);
        }
        SetLevelFlag(LevelResult::kCollectableOwned);
    } else if (m_Type == kTypeSouvenir) {
        SetFound(GameSaveGameData::kSouvenirFound, m_Index);
        SetNews(GameSaveGameData::kFratHouseNews);
        Award(GameBadge::eGameBadge17);
        // The save game is asked after SetFound above, so the souvenir just taken counts.
        if (GameSaveGame::s_pSaveGame != nullptr && GameSaveGame::s_pSaveGame->GetData_AllSouvenirsCollected()) {
            Award(GameBadge::eGameBadge18);
        }
        SetLevelFlag(LevelResult::kCollectableOwned);
    }
    // Every type, tokens included, sounds and reports; only cards and souvenirs touch the save
    // game and badges.
    PlayEffect("SFX_SouvenirCollect");
    if (A1Scene* const scene = GetContextPool().GetScene<A1Scene>()) {
        scene->PickedUpCollectable(m_Type, m_Index, flag);
    }
}

}  // namespace game
