/*
 * Tests FratRoom against a fixture that writes its own animation and sound files. SetUp writes
 * narrow and wide background layouts, buttons, tile animations and sounds. Each test seeds the
 * save record (souvenirs found or placed, scare cards, news) or the unlock setting, builds a room
 * with Make or MakeOpen, and drives it with taps, key presses and sequencer frames. It then checks
 * the shelf, the gift box, the album and the queued steps that Script prints. The room lives in
 * m_pRoom, and each Make replaces it.
 */
#include "game/menus/FratRoom.h"

#include "tests/game/menus/FrontEndFixture.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSaveGameData.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menutest {
namespace {

// Positions and depths come back in this fixed-point type, so expected vectors are built in it
// too.
typedef ka::FixedPoint<long, 16u> Fixed;
typedef game::GameSaveGameData Rec;
typedef std::vector<std::string> Lines;

// Listed in souvenir index order: the shelf test compares each souvenir's m_Name with the entry at
// its m_uIndex, so this order must follow the room's indexing.
char const* const kSouvenirs[13] = {"Cap",       "StuffedAnimal", "TavoSweater", "DiscoBall", "TavoPennant",
                                    "Exam",      "GVPennant",     "ScareBook",   "Notebook",  "PracticeStick",
                                    "Flyer",     "TavoTShirt",    "Trophy"};

// Where the narrow layout puts things (16 x 16 each).
const NamedPoint kAlbum{"ScareCard", 10, 10};
// Like the other background points, this one is shifted by kWideShift in the wide sequence.
const NamedPoint kBack{"Back", 10, 200};
const NamedPoint kGift{"GiftBox", 200, 200};
const NamedPoint kLeft{"LeftArrow", 60, 100};
const NamedPoint kRight{"RightArrow", 240, 100};
// This point belongs to the M6_PopUp layout, not the background, so Layout never shifts it and it
// is the same on both widths.
const NamedPoint kPopUpBack{"Back", 150, 20};
// Slot i sits at 12 + 23 * i. For example, slot 9 is at 219 and slot 12 (the trophy) at 288. A
// step of 23 keeps the 16-pixel tiles from overlapping.
std::int16_t SouvenirX(int i)
{
    return static_cast<std::int16_t>(12 + 23 * i);
}
const std::int16_t kSouvenirY = 150;
// The wide layout moves everything right by this much.
const std::int16_t kWideShift = 100;

// Builds one background sequence: an Origin, the five buttons, then thirteen souvenir slots. Every
// x is moved by shift and no y is, so the wide layout differs only horizontally.
std::vector<NamedPoint> Layout(std::int16_t shift)
{
    std::vector<NamedPoint> points = {{"Origin", 0, 0}};
    for (NamedPoint p : {kAlbum, kBack, kGift, kLeft, kRight}) {
        p.x = static_cast<std::int16_t>(p.x + shift);
        points.push_back(p);
    }
    for (int i = 0; i < 13; ++i) {
        points.push_back({kSouvenirs[i], static_cast<std::int16_t>(SouvenirX(i) + shift), kSouvenirY});
    }
    return points;
}

// A room is created only through Make, after SetUp has written every file the room loads from
// AnimData and SFX.
class FratRoomTest : public FrontEndFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the writers below need the device's title path.
        FrontEndFixture::SetUp();
        // Narrow and wide layouts as two sequences of one file.
        WriteLayouts("M6_Background", {{"Idle", Layout(0)}, {"Idle_Tov", Layout(kWideShift)}});
        WriteLayout("M6_PopUp", {"Idle"}, {{"Origin", 0, 0}, kPopUpBack});
        WriteButton("M6_ScareCardButton");
        WriteButton("BackButton");
        WriteTiles("M6_LeftArrowButton", {{"Active", 1}, {"Trigger", 2}}, 16);
        WriteTiles("M6_RightArrowButton", {{"Active", 1}, {"Trigger", 2}}, 16);
        WriteTiles("M6_PopUpBackButton", {{"Active", 1}, {"Select", 1}}, 16);
        // The names are all pushed into m_CardNames before any c_str is taken, so later pushes
        // can't reallocate and move strings whose pointers are already stored in cards.
        std::vector<std::pair<char const*, int>> cards;
        for (int n = 1; n <= 12; ++n) {
            m_CardNames.push_back("Card" + std::to_string(n));
        }
        for (std::string const& name : m_CardNames) {
            cards.push_back({name.c_str(), 1});
        }
        // Twelve single-frame sequences Card1..Card12, so card n is sequence n - 1, which is what
        // CardShown relies on.
        WriteTiles("A1_ScareCards", cards, 16);
        // One sequence of thirteen frames: a souvenir shows the frame equal to its index.
        WriteTiles("Souvenirs", {{"Idle", 13}}, 16);
        WriteTiles("M6_Sparkle", {{"Idle", 2}, {"IdleLg", 3}}, 16);
        WriteTiles("M6_GiftBox", {{"Highlight", 2}, {"SouvenirCollect", 3}}, 16);
        WriteSounds({"h_OROM_BackSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_HomeSfx_6", "h_OROM_MenuSelectSfx_6",
                     "SFX_NextCard", "GVNA132", "GVNA141", "GVNA144", "GVNA374", "GVNA378", "GVNA383"},
                    {"SFX_PresentOpen", "SFX_Celebration"});
        // The introduction of the power-on is spent by a room opened before.
        game::FratRoom first;
        first.Open();
    }
    void TearDown() override
    {
        // The room is destroyed while the managers the base fixture tears down still exist.
        m_pRoom.reset();
        FrontEndFixture::TearDown();
    }

    // Replaces any earlier room and attaches it, which draws once so touches can hit its tiles. It
    // does not call Open, so nothing is announced.
    game::FratRoom& Make()
    {
        m_pRoom.reset(new game::FratRoom());
        Attach(*m_pRoom);
        return *m_pRoom;
    }
    game::FratRoom& MakeOpen()
    {
        Make().Open();
        return *m_pRoom;
    }
    // Reads the current room's queue as text without running it.
    Lines Steps() { return Script(m_pRoom->GetSequencer()); }
    // Found and placed are separate flags per souvenir index. A souvenir that is found but not
    // placed is what the gift box holds.
    void Collect(std::vector<int> const& souvenirs, std::vector<int> const& unpacked)
    {
        for (int i : souvenirs) {
            SetRecord(Rec::kSouvenirFound + i, 1);
        }
        for (int i : unpacked) {
            SetRecord(Rec::kSouvenirPlaced + i, 1);
        }
    }
    // Card numbers start at 1, so card 1 sets kScareCardFound + 0 and card 12 sets kScareCardFound
    // + 11.
    void OwnCards(std::vector<int> const& cards)
    {
        for (int n : cards) {
            SetRecord(Rec::kScareCardFound + n - 1, 1);
        }
    }
    // Marks scenes 13 to 36 completed, 24 in all. In the cases below this is what puts the trophy,
    // index 12, on the shelf.
    void CompleteLevels()
    {
        for (int id = 13; id <= 36; ++id) {
            game::GameSaveGame::s_pSaveGame->SetData_SceneCompleted(id, true);
        }
    }
    static std::vector<std::uint32_t> Indexes(std::vector<game::FratRoom::Souvenir*> const& souvenirs)
    {
        std::vector<std::uint32_t> indexes;
        for (game::FratRoom::Souvenir const* souvenir : souvenirs) {
            indexes.push_back(souvenir->m_uIndex);
        }
        return indexes;
    }
    // The card shown: the index of its sequence is card - 1.
    int CardShown() const { return m_pRoom->GetCard()->GetCurrentSequenceIndex() + 1; }
    // Adds 4 to each coordinate so the touch lands inside the 16 x 16 tile rather than on its
    // corner.
    void TapAt(NamedPoint p) { Tap(static_cast<std::int16_t>(p.x + 4), static_cast<std::int16_t>(p.y + 4)); }

    // Owns the card names whose c_str pointers were handed to WriteTiles.
    std::vector<std::string> m_CardNames;
    std::unique_ptr<game::FratRoom> m_pRoom;
};

// Opens a room with an empty record: buttons placed, album shut, no shelf, no gift box and no
// cards.
TEST_F(FratRoomTest, EmptyRoomLaysOutItsButtonsAndKeepsTheAlbumShut)
{
    game::FratRoom& room = MakeOpen();
    kafw::Button* const album = room.GetAlbumButton();
    kafw::Button* const back = room.GetBackButton();
    EXPECT_EQ(1, album->m_iId);
    EXPECT_EQ(2, back->m_iId);
    // The album button sits at depth 500 and the back button at 0.
    EXPECT_EQ(ka::Vector3(Fixed(10), Fixed(10), Fixed(500)), album->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(10), Fixed(200), Fixed(0)), back->GetPosition());
    EXPECT_TRUE(album->IsEnabled());
    EXPECT_TRUE(back->IsEnabled());
    EXPECT_EQ(Fixed(100), room.GetPopUp()->GetDepth());
    EXPECT_EQ(ka::Vector3(Fixed(150), Fixed(20), Fixed(0)), room.GetPopUpBack()->GetPosition());
    for (ka::TileAnimation const* part : {room.GetPopUp(), room.GetPopUpBack(), room.GetLeftArrow(),
                                          room.GetRightArrow(), room.GetCard(), room.GetSparkle()}) {
        EXPECT_FALSE(part->IsVisible());
    }
    // With nothing found or owned, the shelf is empty and no gift box is made at all (null rather
    // than hidden).
    EXPECT_TRUE(room.GetShelf().empty());
    EXPECT_EQ(nullptr, room.GetGiftBox());
    EXPECT_TRUE(room.GetOwnedCards().empty());
    // Nothing to announce after the power-on's introduction.
    EXPECT_EQ(Lines(), Steps());

    // Without a card the album button does nothing, not even a sound.
    PlatformControl::ClearAudioLog();
    TapAt(kAlbum);
    EXPECT_FALSE(room.IsPopUpOpen());
    EXPECT_TRUE(PlatformControl::GetAudioLog().empty());
    // A touch on nothing clicks.
    Tap(300, 50);
    // A touch that reaches no button still gives exactly one default click.
    EXPECT_EQ(1u, Plays("h_OROM_DefaultClickSfx_6"));
}

TEST_F(FratRoomTest, WideScreenTakesTheLayoutOfIdleTov)
{
    UseWideScreen();
    // Souvenir 3 is found and placed, so it stands on the shelf. Souvenir 6 is only found, so it
    // waits in the gift box.
    Collect({3}, {3});
    Collect({6}, {});
    game::FratRoom& room = Make();
    EXPECT_EQ(1u, room.GetBackground()->GetCurrentSequenceIndex());  // "Idle_Tov"
    EXPECT_EQ(ka::Vector3(Fixed(kAlbum.x + kWideShift), Fixed(kAlbum.y), Fixed(500)),
              room.GetAlbumButton()->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(kBack.x + kWideShift), Fixed(kBack.y), Fixed(0)), room.GetBackButton()->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(kGift.x + kWideShift), Fixed(kGift.y), Fixed(0)), room.GetGiftBox()->GetPosition());
    // Shelf slot 0 is souvenir 3, at SouvenirX(3) + 100 = 181.
    EXPECT_EQ(Fixed(SouvenirX(3) + kWideShift), room.GetShelf()[0]->m_pAnim->GetPosition().x);
    EXPECT_EQ(Fixed(SouvenirX(6) + kWideShift), room.GetGiftSouvenirs()[0]->m_pAnim->GetPosition().x);
    // Touches follow the layout.
    TapAt({"GiftBox", static_cast<std::int16_t>(kGift.x + kWideShift), kGift.y});
    // The shelf grows from one to two only if the tap on the shifted box position unpacked
    // souvenir 6.
    EXPECT_EQ(2u, room.GetShelf().size());
}

TEST_F(FratRoomTest, IntroductionPlaysOncePerPowerOn)
{
    // The fixture's first room took the introduction: later rooms never have it.
    game::FratRoom second;
    second.Open();
    // The fixture's SetUp already opened one room, so this second room's queue stays empty.
    EXPECT_EQ(Lines(), Script(second.GetSequencer()));
}

TEST_F(FratRoomTest, ShelfGiftBoxCardsAndTrophyComeFromTheRecordOrTheSetting)
{
    // Each case gives the inputs (unlock setting, levels done, cards, souvenirs found and placed)
    // and the expected owned cards, shelf and gift indexes.
    struct Case {
        char const* what;
        bool unlockAll;
        bool levelsDone;
        std::vector<int> cards;
        std::vector<int> collected;
        std::vector<int> unpacked;
        std::vector<std::int32_t> owned;
        std::vector<std::uint32_t> shelf;
        std::vector<std::uint32_t> gift;
    };
    // For example, the case "cards and souvenirs" owns cards 12, 3, 7 and gets them back sorted as
    // 3, 7, 12. Found 2, 5, 9 with 5 placed gives shelf {5} and gift {2, 9}. With the setting,
    // every card is owned, the placed 1 and the trophy 12 stand on the shelf, and the other eleven
    // wait in the gift.
    std::vector<Case> const cases = {
        {"nothing", false, false, {}, {}, {}, {}, {}, {}},
        {"cards and souvenirs", false, false, {12, 3, 7}, {2, 5, 9}, {5}, {3, 7, 12}, {5}, {2, 9}},
        {"unpacked but not collected stays away", false, false, {}, {4}, {4, 6}, {}, {4}, {}},
        {"levels done", false, true, {}, {0}, {0}, {}, {0, 12}, {}},
        {"setting", true, false, {}, {}, {1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 12},
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the record so one case's flags don't reach the next.
        game::GameSaveGame::s_pSaveGame->ResetData();
        SetSetting("Unlock All Unlockables", c.unlockAll);
        if (c.levelsDone) {
            CompleteLevels();
        }
        OwnCards(c.cards);
        Collect(c.collected, c.unpacked);
        game::FratRoom& room = Make();
        EXPECT_EQ(c.owned, room.GetOwnedCards());
        EXPECT_EQ(c.shelf, Indexes(room.GetShelf()));
        EXPECT_EQ(c.gift, Indexes(room.GetGiftSouvenirs()));
        // A gift box exists exactly when some souvenir waits in it.
        EXPECT_EQ(!c.gift.empty(), room.GetGiftBox() != nullptr);
        for (game::FratRoom::Souvenir const* souvenir : room.GetShelf()) {
            EXPECT_TRUE(souvenir->m_pAnim->IsVisible());
            EXPECT_EQ(kSouvenirs[souvenir->m_uIndex], souvenir->m_Name);
            // The voice-over number is 132 plus the index: souvenir 9 speaks GVNA141 and the
            // trophy GVNA144, as the later touch test expects.
            EXPECT_EQ("GVNA" + std::to_string(132 + souvenir->m_uIndex), souvenir->m_VoiceOver);
            EXPECT_EQ(souvenir->m_uIndex, souvenir->m_pAnim->GetCurrentFrame());
            // Shelf souvenirs stand at depth 200, at their own slot's x.
            EXPECT_EQ(ka::Vector3(Fixed(SouvenirX(static_cast<int>(souvenir->m_uIndex))), Fixed(kSouvenirY),
                                  Fixed(200)),
                      souvenir->m_pAnim->GetPosition());
        }
        for (game::FratRoom::Souvenir const* souvenir : room.GetGiftSouvenirs()) {
            EXPECT_FALSE(souvenir->m_pAnim->IsVisible());
        }
        if (!c.owned.empty()) {
            // The album starts on the lowest owned card, because the owned list comes back sorted.
            EXPECT_EQ(c.owned.front(), CardShown());
        }
    }
}

TEST_F(FratRoomTest, OpeningAnnouncesTheGiftBoxANewCardAndAFullAlbum)
{
    // A waiting gift, all twelve cards and the news flag together give the longest opening.
    Collect({4}, {});
    OwnCards({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    SetRecord(Rec::kFratRoomNews, 1);
    game::FratRoom& room = MakeOpen();
    // Opening consumes the news flag at once.
    EXPECT_EQ(0, Record(Rec::kFratRoomNews));
    EXPECT_EQ(Lines({"play GVNA074 c1 id0 wait", "play GVNA355 c1 id0 wait", "play GVNA129 c1 id0 wait",
                     "state Prompt", "wait 750 id0", "state Active", "play GVNA131 c1 id0 wait",
                     "memory SFX_Celebration c10 id0 wait"}),
              Steps());

    // The new card is told once; the full album at every opening.
    game::FratRoom again;
    again.Open();
    // Without the flag, GVNA129 and the Prompt/wait/Active steps are gone. The gift-box voice and
    // the full-album voice with its celebration remain.
    EXPECT_EQ(Lines({"play GVNA074 c1 id0 wait", "play GVNA355 c1 id0 wait", "play GVNA131 c1 id0 wait",
                     "memory SFX_Celebration c10 id0 wait"}),
              Script(again.GetSequencer()));
    (void)room;
}

TEST_F(FratRoomTest, TheSettingAloneFillsTheAlbumWithoutCelebrating)
{
    SetSetting("Unlock All Unlockables", true);
    game::FratRoom& room = MakeOpen();
    // The setting reports all twelve cards as owned even though the record holds none.
    EXPECT_EQ(12u, room.GetOwnedCards().size());
    // All twelve in the gift box; no celebration, the record has no card.
    EXPECT_EQ(Lines({"play GVNA074 c1 id0 wait", "play GVNA355 c1 id0 wait"}), Steps());
}

TEST_F(FratRoomTest, GiftBoxUnpacksHighestFirstWithSparkleAndLocksInputMeanwhile)
{
    // Three souvenirs wait in the box. Unpacking takes the highest index first: 9, then 5, then 2.
    Collect({2, 5, 9}, {});
    game::FratRoom& room = MakeOpen();
    // Drops the opening's announcements so Steps shows only what the tap queues.
    room.GetSequencer().Empty();

    TapAt(kGift);
    EXPECT_TRUE(room.IsInputLocked());
    // The placed flag is written at the tap, before any animation runs.
    EXPECT_EQ(1, Record(Rec::kSouvenirPlaced + 9));
    EXPECT_EQ(0, Record(Rec::kSouvenirPlaced + 5));
    EXPECT_EQ((std::vector<std::uint32_t>{9}), Indexes(room.GetShelf()));
    EXPECT_EQ((std::vector<std::uint32_t>{2, 5}), Indexes(room.GetGiftSouvenirs()));
    // The sparkle moves to the slot of the souvenir being unpacked, SouvenirX(9), at depth 0.
    EXPECT_EQ(ka::Vector3(Fixed(SouvenirX(9)), Fixed(kSouvenirY), Fixed(0)), room.GetSparkle()->GetPosition());
    EXPECT_EQ(1u, Plays("h_OROM_MenuSelectSfx_6"));
    // The first step (the present's sound) has already started.
    Lines const expected = {"memory SFX_PresentOpen c10 id0 nowait", "anim SouvenirCollect wait", "show", "show",
                            "anim IdleLg wait", "hide", "stream GVNA356 c1 id0 nowait", "anim Highlight wait", "call"};
    Lines steps = Steps();
    // The sequencer may already have consumed leading steps within the tap's frames. The missing
    // head is copied from expected, so only the steps still queued are compared. For example,
    // eight remaining steps get the first expected step put back.
    steps.insert(steps.begin(), expected.begin(), expected.begin() + (expected.size() - steps.size()));
    EXPECT_EQ(expected, steps);

    // Input stays locked: another touch does nothing.
    TapAt(kGift);
    // Still one on the shelf: the locked room ignored the second touch.
    EXPECT_EQ(1u, room.GetShelf().size());
    RunSteps(room.GetSequencer());
    EXPECT_FALSE(room.IsInputLocked());
    EXPECT_TRUE(room.GetShelf().back()->m_pAnim->IsVisible());
    EXPECT_FALSE(room.GetSparkle()->IsVisible());
    EXPECT_TRUE(room.GetGiftBox()->IsVisible());

    TapAt(kGift);
    EXPECT_EQ((std::vector<std::uint32_t>{9, 5}), Indexes(room.GetShelf()));
    Lines second = Steps();
    // At this position the first unpacking played IdleLg, while the second plays Idle.
    EXPECT_EQ("anim Idle wait", second[second.size() - 5]);
    RunSteps(room.GetSequencer());

    // The last one hides the box; three on the shelf is no full shelf.
    TapAt(kGift);
    EXPECT_EQ((std::vector<std::uint32_t>{9, 5, 2}), Indexes(room.GetShelf()));
    Lines last = Steps();
    // The last unpacking ends with two hides and a call, without the stream and Highlight steps
    // the earlier ones ended with.
    EXPECT_EQ(Lines({"hide", "hide", "call"}), Lines(last.end() - 3, last.end()));
    RunSteps(room.GetSequencer());
    EXPECT_FALSE(room.GetGiftBox()->IsVisible());
    EXPECT_FALSE(room.IsInputLocked());
    // The hidden box is no longer touched: the touch only clicks.
    PlatformControl::ClearAudioLog();
    TapAt(kGift);
    // With the box hidden, a touch on its place counts as a touch on nothing.
    EXPECT_EQ(1u, Plays("h_OROM_DefaultClickSfx_6"));
}

TEST_F(FratRoomTest, TwelveOnTheShelfAfterTheLastUnpackingCelebrates)
{
    struct Case {
        bool trophy;
        bool celebrates;
    };
    for (Case const& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.trophy ? "with the trophy" : "without the trophy");
        game::GameSaveGame::s_pSaveGame->ResetData();
        if (c.trophy) {
            CompleteLevels();
        }
        // Eleven of twelve are already placed, so one tap brings souvenir 11 onto the shelf.
        Collect({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        game::FratRoom& room = Make();
        TapAt(kGift);
        Lines const steps = Steps();
        // The celebrating tail has five steps and the plain one has three. The count selects which
        // tail to compare.
        Lines const tail(steps.end() - (c.celebrates ? 5 : 3), steps.end());
        if (c.celebrates) {
            EXPECT_EQ(Lines({"hide", "hide", "play GVNA130 c1 id0 wait", "memory SFX_Celebration c10 id0 wait",
                             "call"}),
                      tail);
        } else {
            EXPECT_EQ(Lines({"hide", "hide", "call"}), tail);
        }
        // The unpacked souvenir is appended last even when the trophy is already on the shelf.
        EXPECT_EQ(11u, room.GetShelf().back()->m_uIndex);
    }
}

TEST_F(FratRoomTest, ShelfSouvenirSpeaksOnlyWhenNothingIsQueued)
{
    Collect({0, 9}, {0, 9});
    CompleteLevels();
    game::FratRoom& room = MakeOpen();
    // The introduction is spent, nothing is in the box and there is no news, so opening queues
    // nothing.
    ASSERT_EQ(Lines(), Steps());
    Tap(static_cast<std::int16_t>(SouvenirX(12) + 4), kSouvenirY + 4);
    // Tapping slot 12 queues the trophy's voice, GVNA144.
    EXPECT_EQ(Lines({"stream GVNA144 c1 id0 wait"}), Steps());
    EXPECT_EQ(1u, Plays("h_OROM_MenuSelectSfx_6"));
    // A second touch while the trophy speaks is swallowed.
    Tap(static_cast<std::int16_t>(SouvenirX(9) + 4), kSouvenirY + 4);
    // The swallowed touch neither queues GVNA141 nor adds a select sound.
    EXPECT_EQ(0u, Plays("GVNA141"));
    EXPECT_EQ(1u, Plays("h_OROM_MenuSelectSfx_6"));
    RunSteps(room.GetSequencer());
    // Once the queue has run empty, the same touch is accepted.
    Tap(static_cast<std::int16_t>(SouvenirX(9) + 4), kSouvenirY + 4);
    EXPECT_EQ(Lines({"stream GVNA141 c1 id0 wait"}), Steps());
}

TEST_F(FratRoomTest, AlbumArrowsWrapAndEachCardSpeaks)
{
    OwnCards({3, 7, 12});
    game::FratRoom& room = MakeOpen();
    // Opening the album shows the first owned card, 3, and plays its voice GVNA374.
    TapAt(kAlbum);
    ASSERT_TRUE(room.IsPopUpOpen());
    for (ka::TileAnimation const* part :
         {room.GetPopUp(), room.GetPopUpBack(), room.GetLeftArrow(), room.GetRightArrow(), room.GetCard()}) {
        EXPECT_TRUE(part->IsVisible());
    }
    EXPECT_EQ(3, CardShown());
    EXPECT_EQ(1u, Plays("GVNA374"));

    struct Move {
        NamedPoint arrow;
        int card;
        char const* voice;
    };
    // With cards 3, 7, 12, right from 12 wraps to 3 and left from 3 wraps to 12.
    std::vector<Move> const moves = {{kRight, 7, "GVNA378"}, {kRight, 12, "GVNA383"}, {kRight, 3, "GVNA374"},
                                     {kLeft, 12, "GVNA383"},  {kLeft, 7, "GVNA378"}};
    for (Move const& move : moves) {
        TapAt(move.arrow);
        EXPECT_EQ(move.card, CardShown());
        // GetCardPage indexes the owned list, not card numbers: page 1 is card 7.
        EXPECT_EQ(room.GetOwnedCards()[room.GetCardPage()], move.card);
        // The previous card's voice is gone; only the new one waits.
        Lines const steps = Steps();
        ASSERT_FALSE(steps.empty());
        // Card voices carry id 5. HasSeqID(5) being 1 shows that the earlier card's voice was
        // removed when the new one was queued.
        EXPECT_EQ(std::string("stream ") + move.voice + " c1 id5 wait", steps.back());
        EXPECT_EQ(1u, room.GetSequencer().HasSeqID(5));
    }
    // Each of the five moves plays SFX_NextCard once.
    EXPECT_EQ(moves.size(), Plays("SFX_NextCard"));

    // The album's own back: "Select", 250 ms, closed, input back.
    TouchDown(kPopUpBack.x + 4, kPopUpBack.y + 4);
    EXPECT_TRUE(room.IsInputLocked());
    // The hold ran in the touch's frame: "Select" (index 1) shows for 250 ms.
    EXPECT_EQ(1u, room.GetPopUpBack()->GetCurrentSequenceIndex());
    EXPECT_EQ(Lines({"wait 250 id0", "call", "call"}), Steps());
    EXPECT_TRUE(room.IsPopUpOpen());
    Release();
    // Release lets the queued wait and calls run, which closes the album and unlocks input.
    RunSteps(room.GetSequencer());
    EXPECT_FALSE(room.IsPopUpOpen());
    EXPECT_FALSE(room.IsInputLocked());
    EXPECT_FALSE(room.GetCard()->IsVisible());
    // The page stays where it was.
    TapAt(kAlbum);
    // The last move left the page on card 7, and reopening keeps it.
    EXPECT_EQ(7, CardShown());
}

TEST_F(FratRoomTest, BAndHomeCloseTheAlbumFirstThenLeaveOnce)
{
    OwnCards({5});
    game::FratRoom& room = MakeOpen();
    TapAt(kAlbum);
    ASSERT_TRUE(room.IsPopUpOpen());
    Press(kB);
    EXPECT_FALSE(room.IsPopUpOpen());
    EXPECT_TRUE(Reasons().empty());
    // While the album is open, B only closes it, with the back sound and no scene reason.
    EXPECT_EQ(1u, Plays("h_OROM_BackSfx_6"));

    Press(kHint);
    EXPECT_TRUE(Reasons().empty());
    // Hint has no effect here beyond a default click.
    EXPECT_EQ(1u, Plays("h_OROM_DefaultClickSfx_6"));

    Press(kHome);
    EXPECT_EQ(1u, Plays("h_OROM_HomeSfx_6"));
    // Home leaves with reason 5 and locks input.
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
    EXPECT_TRUE(room.IsInputLocked());
    // Leaving twice does nothing more.
    room.Back();
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
}

TEST_F(FratRoomTest, BackButtonLeavesWithItsSound)
{
    game::FratRoom& room = MakeOpen();
    TapAt(kBack);
    // The back button is left in its Trigger state as the room leaves with reason 5.
    EXPECT_EQ(std::string("Trigger"), room.GetBackButton()->GetState());
    EXPECT_EQ(1u, Plays("h_OROM_BackSfx_6"));
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
}

TEST_F(FratRoomTest, AlbumButtonPromptsEverySixAndAHalfSecondsWithACard)
{
    struct Case {
        std::vector<int> cards;
        bool prompts;
    };
    // With no card the album button never prompts. With one card it does.
    for (Case const& c : {Case{{}, false}, Case{{2}, true}}) {
        SCOPED_TRACE(c.prompts ? "one card" : "no card");
        game::GameSaveGame::s_pSaveGame->ResetData();
        OwnCards(c.cards);
        game::FratRoom& room = MakeOpen();
        int frames = 0;
        // Steps until something is queued, capped at 140 frames so the no-card case ends.
        while (frames < 140 && room.GetSequencer().IsEmpty()) {
            Step();
            ++frames;
        }
        if (!c.prompts) {
            EXPECT_TRUE(room.GetSequencer().IsEmpty());
            continue;
        }
        // 6.5 s of 50-ms frames, give or take the timer's rounding of a frame.
        EXPECT_NEAR(130, frames, 1);
        EXPECT_EQ(Lines({"prompt", "wait 650 id0", "prompt"}), Steps());
        Step();
        EXPECT_EQ(std::string("Active"), room.GetAlbumButton()->GetState());
        // WriteButton wrote Inactive, Active, Prompt, ... in that order, so Prompt is index 2 and
        // Active index 1.
        EXPECT_EQ(2u, room.GetAlbumButton()->GetAnimation()->GetCurrentSequenceIndex());  // "Prompt"
        RunSteps(room.GetSequencer());
        EXPECT_EQ(1u, room.GetAlbumButton()->GetAnimation()->GetCurrentSequenceIndex());  // "Active"
    }
}

}  // namespace
}  // namespace menutest
