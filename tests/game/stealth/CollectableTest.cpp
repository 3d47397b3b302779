/*
 * Drives Collectable pickups through a pickup fixture: each case enters a level holding one
 * collectable, touches it with a player contact on its collision hull, and checks its state,
 * visibility, collidability, animation sequence, the level result flags, sounds and debug lines.
 * The level's row in the scene manager's collectable map turns a plain "Collectable" into a scare
 * card or souvenir with an index, while a token keeps its own type. Save effects are checked by
 * taking SaveBytes before the touch and comparing with ChangedSince, which yields exactly the byte
 * offsets that changed, badges included. LoadSave sets the found flags before entering, which
 * decides whether a pickup starts out already collected.
 */
#include "game/stealth/Collectable.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGameData.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/LevelElementFactories.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/PickupFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

typedef game::GameSaveGameData R;
typedef game::GameSceneManager::LevelResult Result;
using game::Collectable;

constexpr std::uint32_t kCollected = game::PickupBase::kStateCollected;
constexpr std::uint32_t kIdle = game::PickupBase::kStateIdle;
// Badges live in the save record's generic part, one byte each.
constexpr std::size_t kBadgeBytes = 916;

class CollectableTest : public pickupbench::PickupFixture {
protected:
    // One collectable at (100, 100) with the given attributes, in level sceneId.
    Collectable& EnterWith(std::uint32_t sceneId, std::vector<std::pair<std::uint32_t, std::uint32_t>> attributes)
    {
        EnterAs(sceneId, {{game::CollectableFactory::kElementTypeId, 100, 100, attributes}});
        Collectable* const collectable = Object<Collectable>();
        EXPECT_NE(nullptr, collectable);
        return *collectable;
    }
    // A plain "Collectable" typed entry, the kind the level's row replaces with a scare card or
    // souvenir.
    Collectable& EnterLevelCollectable(std::uint32_t sceneId)
    {
        return EnterWith(sceneId, {{Collectable::kKeyType, Collectable::kTypeCollectable}});
    }
    // Simulates the player touching the pickup by passing a player contact on its own collision
    // hull to OnCollision.
    void Touch(Collectable& collectable)
    {
        collectable.OnCollision(PlayerContact(*collectable.GetCollisionHull()));
    }
    static std::uint32_t SequenceOf(Collectable& collectable)
    {
        return collectable.GetTileAnimation()->m_uCurrentSequenceHash;
    }
};

// Scenes with a row take that row's type and index and set its level flag; scenes without one keep
// the "Collectable" type, index 0, no flag, and a zero sequence hash.
TEST_F(CollectableTest, TheLevelCollectableTakesItsLevelsRow)
{
    EXPECT_EQ(ka::HashString("Token"), Collectable::kTypeToken);
    struct Case {
        std::uint32_t sceneId;
        std::uint32_t type;
        std::uint32_t index;
        int levelFlag;  // -1: none
    } const cases[] = {
        {14, Collectable::kTypeScareCard, 0, Result::kHasScareCard},
        {15, Collectable::kTypeSouvenir, 1, Result::kHasSouvenir},
        {36, Collectable::kTypeScareCard, 11, Result::kHasScareCard},
        {37, Collectable::kTypeSouvenir, 0, Result::kHasSouvenir},
        {39, Collectable::kTypeScareCard, 3, Result::kHasScareCard},
        {13, Collectable::kTypeCollectable, 0, -1},
        {20, Collectable::kTypeCollectable, 0, -1},
        {40, Collectable::kTypeCollectable, 0, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sceneId);
        Collectable& collectable = EnterLevelCollectable(c.sceneId);
        EXPECT_EQ(c.type, collectable.m_Type);
        EXPECT_EQ(c.index, collectable.m_Index);
        EXPECT_EQ(kIdle, StateOf(collectable));
        EXPECT_TRUE(collectable.GetTileAnimation()->IsVisible());
        EXPECT_TRUE(collectable.IsCollidable());
        // kCollectableOwned is never the expected flag here, so it must still be 0 before any
        // touch.
        for (int flag : {Result::kHasScareCard, Result::kHasSouvenir, Result::kCollectableOwned}) {
            EXPECT_EQ(flag == c.levelFlag ? 1 : 0, LevelFlag(flag)) << "flag " << flag;
        }
        if (c.levelFlag >= 0) {
            // The animation sequence hash equals the type hash, as when a scare card plays the
            // "ScareCard" sequence.
            EXPECT_EQ(c.type, SequenceOf(collectable)) << "the sequence named by its type";
        } else {
            EXPECT_EQ(0u, SequenceOf(collectable)) << "a level without a row plays nothing";
        }
    }
}

// A found flag already in the save makes the pickup start collected: hidden, not collidable, both
// level flags set, and a later touch changes nothing, not even the sound.
TEST_F(CollectableTest, OneFoundBeforeIsCollectedFromInitSilently)
{
    struct Case {
        std::uint32_t sceneId;
        bool card;
        std::uint32_t index;
    } const cases[] = {{14, true, 0}, {39, true, 3}, {15, false, 1}, {37, false, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sceneId);
        testsupport::SaveRecordFields fields;
        (c.card ? fields.scareCardFound : fields.souvenirFound)[c.index] = 1;
        LoadSave(fields);
        std::vector<std::uint8_t> const before = SaveBytes();
        Collectable& collectable = EnterLevelCollectable(c.sceneId);
        EXPECT_EQ(kCollected, StateOf(collectable));
        EXPECT_FALSE(collectable.GetTileAnimation()->IsVisible()) << "hidden from the first frame";
        EXPECT_FALSE(collectable.IsCollidable());
        EXPECT_EQ(collectable.m_Type, SequenceOf(collectable)) << "its sequence, unseen";
        EXPECT_EQ(1, LevelFlag(c.card ? Result::kHasScareCard : Result::kHasSouvenir));
        EXPECT_EQ(1, LevelFlag(Result::kCollectableOwned)) << "the tally still shows it";

        Touch(collectable);
        FramesOf(collectable, 5);
        EXPECT_FALSE(collectable.GetTileAnimation()->IsVisible());
        EXPECT_EQ(0, Played("SFX_SouvenirCollect"));
        EXPECT_TRUE(ChangedSince(before).empty()) << "no save change, no badge";
    }
}

TEST_F(CollectableTest, TakingAScareCardRecordsItAndPlaysItsCollectSequenceOut)
{
    // Taking it writes four bytes: the found flag at index 1, two news bytes, and badge 13.
    Collectable& card = EnterLevelCollectable(16);  // scare card 1
    std::vector<std::uint8_t> const before = SaveBytes();
    Touch(card);
    EXPECT_EQ(kCollected, StateOf(card));
    EXPECT_FALSE(card.IsCollidable());
    EXPECT_EQ(ka::HashString("ScareCardCollect"), SequenceOf(card));
    EXPECT_TRUE(card.GetTileAnimation()->IsVisible()) << "until the sequence has played out";
    EXPECT_EQ(1, Played("SFX_SouvenirCollect"));
    EXPECT_EQ((std::set<std::size_t>{R::kScareCardFound + 1, R::kCreatureMakerNews, R::kFratRoomNews,
                                     kBadgeBytes + game::GameBadge::eGameBadge13}),
              ChangedSince(before));
    EXPECT_TRUE(HasBadge(game::GameBadge::eGameBadge13));
    EXPECT_EQ(1, LevelFlag(Result::kCollectableOwned));

    // Within ten frames the collect sequence ends and the card hides; a second touch plays no
    // sound.
    FramesOf(card, 10);
    EXPECT_FALSE(card.GetTileAnimation()->IsVisible());
    Touch(card);
    EXPECT_EQ(1, Played("SFX_SouvenirCollect")) << "taken once";
}

// Taking any card gives badge 13; by the table, badge 16 comes only when all twelve indices 0 to
// 11 are found after the take, and badge 12 whenever indices 1 to 11 are, so a missing card 0
// costs only badge 16 while a missing card 10 costs both.
TEST_F(CollectableTest, TheTwelfthScareCardEarnsBothSetBadges)
{
    struct Case {
        char const* name;
        std::vector<int> foundBefore;
        std::uint32_t sceneId;  // the card taken
        bool badge16;
        bool badge12;
    } const cases[] = {
        {"0 to 10, then 11", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 36, true, true},
        {"1 to 10, then 11: card 0 missing", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 36, false, true},
        {"1 to 11, then 0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 14, true, true},
        {"0 to 9, then 11: card 10 missing", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 36, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SaveRecordFields fields;
        for (int index : c.foundBefore) {
            fields.scareCardFound[index] = 1;
        }
        LoadSave(fields);
        Touch(EnterLevelCollectable(c.sceneId));
        EXPECT_TRUE(HasBadge(game::GameBadge::eGameBadge13));
        EXPECT_EQ(c.badge16, HasBadge(game::GameBadge::eGameBadge16));
        EXPECT_EQ(c.badge12, HasBadge(game::GameBadge::eGameBadge12));
    }
}

TEST_F(CollectableTest, TakingASouvenirRecordsItAndTheLastOneEarnsTheSetBadge)
{
    Collectable& souvenir = EnterLevelCollectable(15);  // souvenir 1
    std::vector<std::uint8_t> const before = SaveBytes();
    PlatformControl::ClearDebugLines();
    Touch(souvenir);
    EXPECT_EQ(ka::HashString("SouvenirCollect"), SequenceOf(souvenir));
    EXPECT_EQ((std::set<std::size_t>{R::kSouvenirFound + 1, R::kFratHouseNews,
                                     kBadgeBytes + game::GameBadge::eGameBadge17}),
              ChangedSince(before));
    // One debug line per souvenir index 0 to 11, with only index 1, the one just taken, unlocked.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(1, CountLines("Souvenir: " + std::to_string(i) + (i == 1 ? " is unlocked\n" : " is not unlocked\n")))
            << i;
    }
    EXPECT_EQ(1, CountLines(std::string("Setting flag") + "\n"));
    EXPECT_EQ(1, CountLines(std::string("GetData_AllSouvenirsCollected returning: 0") + "\n"));
    EXPECT_EQ(1, LevelFlag(Result::kCollectableOwned));
    EXPECT_FALSE(HasBadge(game::GameBadge::eGameBadge18));

    // Every other souvenir found before: this one completes the set.
    testsupport::SaveRecordFields fields;
    // Every souvenir but index 0 is found, so taking scene 37's souvenir 0 completes the set and
    // earns badge 18 as well.
    fields.souvenirFound.fill(1);
    fields.souvenirFound[0] = 0;
    LoadSave(fields);
    Collectable& last = EnterLevelCollectable(37);  // souvenir 0
    PlatformControl::ClearDebugLines();
    Touch(last);
    EXPECT_TRUE(HasBadge(game::GameBadge::eGameBadge17));
    EXPECT_TRUE(HasBadge(game::GameBadge::eGameBadge18));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(1, CountLines("Souvenir: " + std::to_string(i) + " is unlocked\n")) << i;
    }
    EXPECT_EQ(1, CountLines(std::string("GetData_AllSouvenirsCollected returning: 1") + "\n"));
    EXPECT_EQ(1, Played("SFX_SouvenirCollect"));
}

TEST_F(CollectableTest, ATokenIsNeitherSavedNorGoneNextTime)
{
    // Two plays in a row: the token keeps its type even in scene 14, which has a scare card row,
    // comes back idle each time, plays its type plus "Collect", and writes nothing to the save or
    // the owned flag.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        Collectable& token = EnterWith(14, {{Collectable::kKeyType, Collectable::kTypeToken}});
        EXPECT_EQ(Collectable::kTypeToken, token.m_Type) << "a level's row does not touch a token";
        EXPECT_EQ(kIdle, StateOf(token)) << "there again";
        EXPECT_EQ(Collectable::kTypeToken, SequenceOf(token));
        EXPECT_EQ(0, LevelFlag(Result::kHasScareCard));
        std::vector<std::uint8_t> const before = SaveBytes();
        Touch(token);
        EXPECT_EQ(kCollected, StateOf(token));
        EXPECT_EQ(ka::HashAppend(Collectable::kTypeToken, "Collect"), SequenceOf(token));
        EXPECT_EQ(1, Played("SFX_SouvenirCollect"));
        EXPECT_TRUE(ChangedSince(before).empty());
        EXPECT_EQ(0, LevelFlag(Result::kCollectableOwned));
    }
}

TEST_F(CollectableTest, TheSceneHearsOfWhatWasTakenButNotOfWhatWasFoundBefore)
{
    Collectable& token = EnterWith(13, {{Collectable::kKeyType, Collectable::kTypeToken}});
    // The scene's count starts at 0 and a token, though never saved, raises it to 1.
    EXPECT_EQ(0u, m_pScene->m_iCollectablesPickedUp);
    Touch(token);
    EXPECT_EQ(1u, m_pScene->m_iCollectablesPickedUp) << "a token is counted";

    Collectable& card = EnterLevelCollectable(39);  // scare card 3
    EXPECT_FALSE(m_pScene->m_pScareCardsAnim->IsVisible());
    Touch(card);
    EXPECT_TRUE(m_pScene->m_pScareCardsAnim->IsVisible()) << "the scene shows the card by its index";
    // The card animation's sequence is named from index plus one: index 3 shows "Card4".
    EXPECT_EQ(ka::HashString("Card4"), m_pScene->m_pScareCardsAnim->m_uCurrentSequenceHash);

    testsupport::SaveRecordFields fields;
    fields.scareCardFound[3] = 1;
    LoadSave(fields);
    // With card 3 already found, touching the re-entered card reports nothing to the scene.
    Collectable& old = EnterLevelCollectable(39);
    Touch(old);
    FramesOf(old, 3);
    EXPECT_FALSE(m_pScene->m_pScareCardsAnim->IsVisible()) << "one found before is not reported";
}

// Mended: the type and index were left unset by the constructor, the found
// flags were written at 1074 + index and 1087 + index unguarded, and the
// look-up in Collect added a table row with an undefined flag. An entry
// without a usable type then wrote past the twelve flags into other save
// fields. Now the type starts as "Collectable", the index as 0, only
// indices 0 to 11 are written, and the look-up adds nothing.
TEST_F(CollectableTest, EntriesWithoutAUsableTypeWriteOnlyWithinTheTwelveFlags)
{
    // Map size taken first so each case can check the collectable map gained no row.
    std::size_t const rows = game::GameSceneManager::s_LevelCollectableIdMap.size();
    struct Case {
        char const* name;
        std::uint32_t sceneId;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> attributes;
        std::uint32_t forcedIndex;  // 99: as built
        // Expected changed offsets; a scare card or souvenir typed directly in a scene without a
        // row writes its found flag at index 0, while a forced index of 12 or 13 writes only the
        // news byte and badge.
        std::set<std::size_t> written;
    } const cases[] = {
        {"no type, no row", 13, {}, 99, {}},
        {"\"Collectable\", no row", 20, {{Collectable::kKeyType, Collectable::kTypeCollectable}}, 99, {}},
        {"typed \"ScareCard\" directly", 13, {{Collectable::kKeyType, Collectable::kTypeScareCard}}, 99,
         {R::kScareCardFound, R::kCreatureMakerNews, R::kFratRoomNews, kBadgeBytes + 13}},
        {"typed \"Souvenir\" directly", 20, {{Collectable::kKeyType, Collectable::kTypeSouvenir}}, 99,
         {R::kSouvenirFound, R::kFratHouseNews, kBadgeBytes + 17}},
        {"a scare card past the twelve", 13, {{Collectable::kKeyType, Collectable::kTypeScareCard}}, 13,
         {R::kFratRoomNews, kBadgeBytes + 13}},
        {"a souvenir past the twelve", 13, {{Collectable::kKeyType, Collectable::kTypeSouvenir}}, 12,
         {R::kFratHouseNews, kBadgeBytes + 17}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty save record per case so earlier cases' flags cannot shift the changed bytes.
        LoadSave(testsupport::SaveRecordFields());
        Collectable& collectable = EnterWith(c.sceneId, c.attributes);
        EXPECT_EQ(0u, collectable.m_Index);
        if (c.attributes.empty()) {
            EXPECT_EQ(Collectable::kTypeCollectable, collectable.m_Type);
        }
        // 99 means keep the index the collectable was built with.
        if (c.forcedIndex != 99) {
            collectable.m_Index = c.forcedIndex;
        }
        std::vector<std::uint8_t> const before = SaveBytes();
        Touch(collectable);
        EXPECT_EQ(c.written, ChangedSince(before));
        EXPECT_EQ(1, Played("SFX_SouvenirCollect")) << "it still sounds";
        EXPECT_EQ(rows, game::GameSceneManager::s_LevelCollectableIdMap.size());
        // Both the map's size and its lack of an entry for this scene are unchanged after the
        // touch.
        EXPECT_EQ(0u, game::GameSceneManager::s_LevelCollectableIdMap.count(c.sceneId)) << "no row added";
    }
    // A level collectable entered after such a one still finds no row.
    Collectable& later = EnterLevelCollectable(13);
    EXPECT_EQ(Collectable::kTypeCollectable, later.m_Type);
    EXPECT_EQ(kIdle, StateOf(later));
}

}  // namespace
