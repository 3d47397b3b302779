// The creature maker's part buttons: the variants each part offers and the
// bookkeeping that announces new ones, highlighting and flashing a part, and
// which buttons show or answer.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

typedef std::vector<std::uint32_t> Variants;

class A4PartButtonsTest : public CreatureBench {
protected:
    game::partButton& Part(game::A4ButtonIDs::ButtonsIDs id) { return *m_pScene->GetPartButton(id); }
    void FindCard(int card) { Record().SetU8(game::GameSaveGameData::kScareCardFound + card, 1); }
};

TEST_F(A4PartButtonsTest, VariantsOfferedByCardsAndTheSetting)
{
    struct Case {
        char const* what;
        std::vector<int> cards;
        bool unlockAll;
        Variants eye, claw, mouth, body;
    } const cases[] = {
        {"fresh", {}, false, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3}},
        {"card 5", {5}, false, {1, 2, 3, 4}, {1, 2, 3, 4, 6}, {1, 2, 3, 4, 6}, {1, 2, 3, 4}},
        {"card 8", {8}, false, {1, 2, 3, 4, 8}, {1, 2, 3, 4, 8}, {1, 2, 3, 4, 8}, {1, 2, 3, 5}},
        {"cards 1 and 4", {1, 4}, false, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3}},
        {"card 11", {11}, false, {1, 2, 3, 4, 10}, {1, 2, 3, 4, 10}, {1, 2, 3, 4, 9}, {1, 2, 3, 6}},
        {"every card", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6}},
        {"unlock all", {}, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        for (int card = 0; card < 12; ++card) {
            Record().SetU8(game::GameSaveGameData::kScareCardFound + card, 0);
        }
        for (int card : c.cards) {
            FindCard(card);
        }
        ka::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", c.unlockAll);
        Build();
        EXPECT_EQ(c.eye, Part(game::A4ButtonIDs::eEyeButton).m_variants);
        EXPECT_EQ(c.claw, Part(game::A4ButtonIDs::eClawButton).m_variants);
        EXPECT_EQ(c.mouth, Part(game::A4ButtonIDs::eMouthButton).m_variants);
        EXPECT_EQ(c.body, Part(game::A4ButtonIDs::eBodyButton).m_variants);
        EXPECT_EQ(4u, Part(game::A4ButtonIDs::eEyeButton).m_uNumBaseVariants);
        EXPECT_EQ(3u, Part(game::A4ButtonIDs::eBodyButton).m_uNumBaseVariants);
    }
}

// The packages "000001", "000004" to "000006" offer Body 7 to 10.
TEST_F(A4PartButtonsTest, DownloadedPackagesOfferBodies)
{
    std::vector<std::string> folders;
    for (char const* key : {"000001", "000005"}) {
        folders.push_back(m_device.Root() + "/Downloads/" + key);
        ASSERT_TRUE(testsupport::WritePackageFolder(folders.back(), std::string("ZDK-PKG-0001-00-") + key, "Mod", true));
    }
    PlatformControl::SetDownloadedPackages(folders);
    ka::DownloadManager::Create();
    Build();
    Variants const body = Part(game::A4ButtonIDs::eBodyButton).m_variants;
    ka::DownloadManager::Destroy();
    EXPECT_EQ((Variants{1, 2, 3, 7, 9}), body);
}

// The counts offered go to the record at every construction; a part whose
// count grew is announced, one that shrank is not.
TEST_F(A4PartButtonsTest, CountsAreKeptAndGrowthIsAnnounced)
{
    Build();
    EXPECT_EQ(4u, Record().U32(1752));
    EXPECT_EQ(4u, Record().U32(1748));
    EXPECT_EQ(4u, Record().U32(1744));
    EXPECT_EQ(3u, Record().U32(1740));
    for (std::size_t offset = 1756; offset <= 1759; ++offset) {
        EXPECT_EQ(0, Record().U8(offset)) << offset;
    }

    m_pScene.reset();
    FindCard(5);                  // claw, mouth, body grow
    Record().SetU32(1752, 6);     // the eye shrank (a package went away)
    Build();
    EXPECT_EQ(4u, Record().U32(1752));
    EXPECT_EQ(5u, Record().U32(1748));
    EXPECT_EQ(5u, Record().U32(1744));
    EXPECT_EQ(4u, Record().U32(1740));
    EXPECT_EQ(1, Record().U8(1756)) << "body";
    EXPECT_EQ(1, Record().U8(1757)) << "mouth";
    EXPECT_EQ(1, Record().U8(1758)) << "claw";
    EXPECT_EQ(0, Record().U8(1759)) << "eye";
}

TEST_F(A4PartButtonsTest, HighlightQueuesTheRightSequenceOnce)
{
    Build();
    game::partButton& eye = Part(game::A4ButtonIDs::eEyeButton);
    eye.m_uCurrentVariant = 2;
    eye.Highlight(true);
    eye.Highlight(true);
    EXPECT_EQ(1u, eye.m_sequencer.HasSeqID(0)) << "a second highlight replaces the first";
    eye.m_sequencer.Update(50);
    EXPECT_EQ(ka::HashString("Eye3_HL"), eye.m_pAnim->m_uCurrentSequenceHash);
    eye.Highlight(false);
    EXPECT_EQ(2u, eye.m_sequencer.HasSeqID(0)) << "the normal sequence queues behind";

    m_pScene->m_bTookPicture = true;
    struct Case {
        game::A4ButtonIDs::ButtonsIDs id;
        char const* sequence;
    } const cases[] = {{game::A4ButtonIDs::eClawButton, "Claw1_HL"},
                       {game::A4ButtonIDs::eMouthButton, "Mouth1_Photo_HL"},
                       {game::A4ButtonIDs::eBodyButton, "Body1_Photo_HL"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.sequence);
        game::partButton& part = Part(c.id);
        part.Highlight(true);
        part.m_sequencer.Update(50);
        EXPECT_EQ(ka::HashString(c.sequence), part.m_pAnim->m_uCurrentSequenceHash);
    }
    EXPECT_EQ(2u, CountDebug("Has photo. Appending.\n"));

    // A variant the animation lacks: reported, nothing queued.
    game::partButton& body = Part(game::A4ButtonIDs::eBodyButton);
    body.m_sequencer.Empty();
    body.m_variants.push_back(11);
    body.m_uCurrentVariant = 3;
    body.Highlight(true);
    EXPECT_TRUE(body.m_sequencer.IsEmpty());
    EXPECT_EQ(1u, CountDebug("Failed to find sequence: Body11_Photo_HL\n"));
}

// A flash is thirteen id-1 steps; repeated by the update until the part is
// dehighlighted; a second flash request only changes the repeat.
TEST_F(A4PartButtonsTest, FlashBlinksUntilDehighlighted)
{
    game::A4Scene& scene = BuildEntered();
    game::partButton* const claw = scene.GetPartButton(game::A4ButtonIDs::eClawButton);
    scene.FlashFeatureButtons(claw, false);
    EXPECT_EQ(13u, claw->m_sequencer.HasSeqID(1));
    EXPECT_TRUE(claw->m_bFlashing);
    scene.FlashFeatureButtons(claw, true);
    EXPECT_EQ(13u, claw->m_sequencer.HasSeqID(1));
    EXPECT_TRUE(claw->m_bRepeatFlash);

    std::vector<std::uint32_t> shown;
    for (int frame = 0; frame < 80; ++frame) {
        Frame();
        shown.push_back(claw->m_pAnim->m_uCurrentSequenceHash);
    }
    EXPECT_TRUE(claw->m_bFlashing) << "restarted";
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), ka::HashString("Claw1_HL")));

    scene.DeHighlightFeatureButtons(claw);
    EXPECT_FALSE(claw->m_bFlashing);
    EXPECT_FALSE(claw->m_bRepeatFlash);
    EXPECT_EQ(0u, claw->m_sequencer.HasSeqID(1));
    Frame(3);
    EXPECT_EQ(ka::HashString("Claw1"), claw->m_pAnim->m_uCurrentSequenceHash);
    Frame(40);
    EXPECT_FALSE(claw->m_bFlashing) << "not restarted";

    // Once, without repeat: the flash ends by itself.
    scene.FlashFeatureButtons(claw, false);
    Frame(60);
    EXPECT_FALSE(claw->m_bFlashing);
    EXPECT_TRUE(claw->m_sequencer.IsEmpty());
}

TEST_F(A4PartButtonsTest, NewPartsFlashInOrderAndAreAnnouncedOnceAVisit)
{
    WriteOgg("GVNA353.ogg", 100);
    WriteOgg("GVNA354.ogg", 100);
    game::A4Scene& scene = BuildEntered();
    scene.CheckForFlashOnEnter();
    EXPECT_TRUE(scene.m_sequencer.IsEmpty()) << "no news: nothing";
    EXPECT_FALSE(scene.m_bFlashVOPlayed);

    Record().SetU8(1756, 1);  // body
    Record().SetU8(1759, 1);  // eye
    scene.CheckForFlashOnEnter();
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eBodyButton)->m_bRepeatFlash);
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_bRepeatFlash);
    EXPECT_FALSE(scene.GetPartButton(game::A4ButtonIDs::eClawButton)->m_bFlashing);
    EXPECT_TRUE(scene.m_bFlashVOPlayed);
    Frame(6);
    std::vector<std::string> const files = PlayedFiles();
    ASSERT_EQ(2u, files.size());
    EXPECT_NE(std::string::npos, files[0].find("GVNA353"));
    EXPECT_NE(std::string::npos, files[1].find("GVNA354"));

    scene.DeHighlightFeatureButtons(nullptr);
    scene.CheckForFlashOnEnter();
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eBodyButton)->m_bRepeatFlash) << "flashes again";
    EXPECT_TRUE(scene.m_sequencer.IsEmpty()) << "announced once";
}

TEST_F(A4PartButtonsTest, ToolButtonHighlightToggles)
{
    game::A4Scene& scene = Build();
    kafw::Button* const test = scene.m_toolButtons[game::A4Data::eTest];
    struct Case {
        char const* before;
        char const* after;
    } const cases[] = {{"Active", "Prompt"}, {"Prompt", "Active"}, {"Inactive", "Active"}};
    for (Case const& c : cases) {
        test->SetState(c.before);
        scene.HighlightButton(test);
        EXPECT_STREQ(c.after, test->GetState()) << c.before;
    }
    scene.FlashButton(test);
    EXPECT_EQ(12u, scene.m_sequencer.HasSeqID(0));
}

// Which buttons show and answer; Camera and Clear only when offered, and a
// tool the rule passes over keeps what it had.
TEST_F(A4PartButtonsTest, ButtonVisibilityTable)
{
    game::A4Scene& scene = Build();
    auto tools = [&scene]() {
        std::string shown;
        for (kafw::Button* button : scene.m_toolButtons) {
            shown += button->IsVisible() ? '1' : '0';
        }
        return shown;
    };
    auto parts = [&scene]() {
        std::string shown;
        for (game::partButton* part : scene.m_partButtons) {
            shown += part->m_pButton->IsVisible() ? '1' : '0';
        }
        return shown;
    };
    scene.DisableMonsterButtons();
    EXPECT_EQ("00000", tools());
    EXPECT_EQ("0000", parts());
    scene.EnableMonsterButtons();
    EXPECT_EQ("10110", tools()) << "no camera, no photo";
    EXPECT_EQ("1111", parts());

    scene.LockAllMonsterButtons();
    EXPECT_EQ("10110", tools()) << "locking keeps them visible";
    EXPECT_EQ("0000", parts());
    for (kafw::Button* button : scene.m_toolButtons) {
        EXPECT_STREQ("Inactive", button->GetState());
    }
    scene.UnlockAllMonsterButtons();
    EXPECT_EQ("1111", parts());
    EXPECT_STREQ("Active", scene.m_toolButtons[0]->GetState());
    EXPECT_STREQ("Inactive", scene.m_toolButtons[1]->GetState()) << "camera passed over";
    EXPECT_STREQ("Inactive", scene.m_toolButtons[4]->GetState()) << "clear passed over";

    scene.m_bTookPicture = true;
    scene.EnableMonsterButtons();
    scene.UnlockAllMonsterButtons();
    EXPECT_EQ("10111", tools());
    EXPECT_STREQ("Active", scene.m_toolButtons[4]->GetState());
}

}  // namespace
}  // namespace creaturebench
