// The creature maker's part buttons: which variants a part offers, the
// announcement of new ones, highlighting and flashing the parts, and which
// buttons show or answer.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetButtonStateSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSaveGame.h"

namespace game {

namespace {

// Sixteen fractional bits. Used here for the button depth and the part positions.
typedef ka::FixedPoint<long, 16u> Fixed;

const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kPriority = 100;
// FlashButton runs kButtonFlashes cycles. Each cycle spends kFlashMs in Prompt and kFlashMs in
// Active, so one call lasts 3 × 500 ms = 1.5 s.
const std::uint32_t kFlashMs = 250;
const int kButtonFlashes = 3;

// What offers an unlockable variant: a found scare card, or a downloaded package.
struct Unlock {
    // The variant number that is appended to the part's list while this unlock holds.
    std::uint32_t variant;
    int card;             // -1: a package
    char const* package;  // null: a card
};

// One part button's variants and the two save-record fields that track them. The count is read and
// written as a U32 and the announce flag as a U8.
struct PartRule {
    std::uint32_t id;
    std::uint32_t baseVariants;      // 1 .. baseVariants always
    std::size_t countOffset;         // variants offered last time
    std::size_t announceOffset;      // new variants to announce
    std::vector<Unlock> unlocks;     // in ascending variant order
};

// Built once, on the first call. The count offsets step by four bytes (body 0, mouth 4, claw 8,
// eye 12) and the announce flags by one byte. Cards 8 and 11 unlock a variant in all four parts.
// For example, finding card 8 adds variant 8 to eyes, claws and mouths, and variant 5 to bodies.
std::vector<PartRule> const& PartRules()
{
    static std::vector<PartRule> const rules = {
        {A4ButtonIDs::eEyeButton, 4, GameSaveGameData::kPartsOffered + 12, GameSaveGameData::kNewParts + 3,
         {{5, 0, nullptr}, {6, 1, nullptr}, {7, 4, nullptr}, {8, 8, nullptr}, {9, 9, nullptr}, {10, 11, nullptr}}},
        {A4ButtonIDs::eClawButton, 4, GameSaveGameData::kPartsOffered + 8, GameSaveGameData::kNewParts + 2,
         {{5, 2, nullptr}, {6, 5, nullptr}, {7, 6, nullptr}, {8, 8, nullptr}, {9, 10, nullptr}, {10, 11, nullptr}}},
        {A4ButtonIDs::eMouthButton, 4, GameSaveGameData::kPartsOffered + 4, GameSaveGameData::kNewParts + 1,
         {{5, 3, nullptr}, {6, 5, nullptr}, {7, 7, nullptr}, {8, 8, nullptr}, {9, 11, nullptr}}},
        {A4ButtonIDs::eBodyButton, 3, GameSaveGameData::kPartsOffered + 0, GameSaveGameData::kNewParts + 0,
         {{4, 5, nullptr},
          {5, 8, nullptr},
          {6, 11, nullptr},
          {7, -1, "000001"},
          {8, -1, "000004"},
          {9, -1, "000005"},
          {10, -1, "000006"}}},
    };
    return rules;
}

// Linear search over the rules. An id with no rule gives nullptr. makePartButton then leaves the
// part with no variants, and NewVariantsOffset falls back to the body's field.
PartRule const* RuleFor(std::uint32_t id)
{
    for (PartRule const& rule : PartRules()) {
        if (rule.id == id) {
            return &rule;
        }
    }
    return nullptr;
}

// A package entry is checked only against the download manager. A card entry is checked only
// against the record's found-card byte at kScareCardFound plus the card index. With no manager or
// no record, the variant counts as locked.
bool Unlocked(Unlock const& unlock, GameSaveGameData const* record)
{
    if (unlock.package != nullptr) {
        ka::DownloadManager const* const downloads = ka::DownloadManager::Get();
        return downloads != nullptr && downloads->IsDownloaded(unlock.package);
    }
    return record != nullptr && record->U8(GameSaveGameData::kScareCardFound + unlock.card) != 0;
}

}  // namespace

// An id without a rule gets kNewParts, the same field the body rule uses.
std::size_t A4Scene::NewVariantsOffset(std::uint32_t id)
{
    PartRule const* const rule = RuleFor(id);
    return rule != nullptr ? rule->announceOffset : GameSaveGameData::kNewParts;
}

// Builds the button and the part animation from points in the background, then rebuilds the
// offered variant list and compares its size with the size stored in the record.
partButton* A4Scene::makePartButton(ka::TileAnimData* buttonData, ka::TileAnimData* partData, std::string name,
                                    std::uint32_t id)
{
    partButton* const part = new partButton(this);
    part->m_pButton = new kafw::Button(buttonData, m_animEngine, ka::Vector3(Fixed(0), Fixed(0), Fixed(0)));
    ka::Vector3 const buttonAt = BackgroundPoint(name.c_str());
    part->m_pButton->SetPosition(ka::Vector2(buttonAt.x, buttonAt.y));
    part->m_pButton->SetDepth(Fixed(2));
    part->m_pButton->SetState("Active");

    part->m_pAnim = new ka::TileAnimation(partData);
    m_animEngine.AddAnimation(part->m_pAnim);
    part->m_pAnim->SetAnchor(ka::HashString("Origin"));
    part->m_uId = id;
    // Until a variant is chosen, the part holds frame 0 of the sequence named by the part name
    // plus "1". A name N holds N1.
    part->m_pAnim->Hold(ka::HashString((name + "1").c_str()), 0, part->m_pAnim->GetHFlip(),
                        part->m_pAnim->GetVFlip());
    ka::Vector3 const partAt = BackgroundPoint((name + "Part").c_str());
    // The button id doubles as the depth, so parts stack in id order. StopScreamTest puts them
    // back the same way.
    part->m_pAnim->SetPosition(partAt.x, partAt.y, Fixed(static_cast<int>(id)));

    part->m_strName = name;
    part->m_uCurrentVariant = 0;
    bool const unlockAll =
        ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue("Unlock All Unlockables");

    GameSaveGameData* const record = SaveRecord();
    PartRule const* const rule = RuleFor(id);
    // An unknown id returns a part with an empty variant list, and m_uNumBaseVariants is not set
    // by this method.
    if (rule == nullptr) {
        return part;
    }
    // Base variants 1 to baseVariants come first and unlocked ones follow in table order.
    // m_uNumBaseVariants therefore marks where the unlocks start.
    for (std::uint32_t variant = 1; variant <= rule->baseVariants; ++variant) {
        part->m_variants.push_back(variant);
    }
    part->m_uNumBaseVariants = static_cast<std::uint32_t>(part->m_variants.size());
    for (Unlock const& unlock : rule->unlocks) {
        // The "Unlock All Unlockables" setting offers every listed variant, whatever the cards or
        // downloads.
        if (unlockAll || Unlocked(unlock, record)) {
            part->m_variants.push_back(unlock.variant);
        }
    }

    // The count is rewritten on every build. Only growth raises the announce flag. For eyes with
    // cards 0 and 1 found, now is 4 + 2 = 6, and a stored 4 sets the flag. A shrink, such as the
    // setting being turned off, stores the smaller count with no flag. Nothing here clears the
    // flag.
    if (record != nullptr) {
        std::uint32_t const before = record->U32(rule->countOffset);
        std::uint32_t const now = static_cast<std::uint32_t>(part->m_variants.size());
        record->SetU32(rule->countOffset, now);
        if (before < now) {
            record->SetU8(rule->announceOffset, 1);
        }
    }
    return part;
}

void A4Scene::HighlightFeatureButtons(partButton* part)
{
    // A given part is highlighted alone. Null highlights every part.
    if (part != nullptr) {
        part->Highlight(true);
        return;
    }
    for (partButton* each : m_partButtons) {
        if (each != nullptr) {
            each->Highlight(true);
        }
    }
}

// Null clears every part; otherwise only the given part is cleared. Emptying the part's own
// sequencer drops its pending flash steps. Clearing m_bFlashing lets a later FlashFeatureButtons
// queue a fresh flash.
void A4Scene::DeHighlightFeatureButtons(partButton* part)
{
    for (partButton* each : m_partButtons) {
        if (each == nullptr || (part != nullptr && each != part)) {
            continue;
        }
        each->m_sequencer.Empty();
        each->m_bRepeatFlash = false;
        each->m_bFlashing = false;
        each->Highlight(false);
    }
}

void A4Scene::FlashFeatureButtons(partButton* part, bool repeat)
{
    if (part == nullptr) {
        return;
    }
    part->m_bRepeatFlash = repeat;
    // A part that is already flashing only takes the new m_bRepeatFlash value; nothing more is
    // queued.
    if (part->m_bFlashing) {
        return;
    }
    part->m_bFlashing = true;
    QueueFlash(part);
}

// Appends to the scene's sequencer, so these steps run after anything already queued there.
void A4Scene::FlashButton(kafw::Button* button)
{
    for (int flash = 0; flash < kButtonFlashes; ++flash) {
        m_sequencer.AppendItem(new kafw::SetButtonStateSeqItem(button, "Prompt", 0));
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kFlashMs, 0));
        m_sequencer.AppendItem(new kafw::SetButtonStateSeqItem(button, "Active", 0));
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kFlashMs, 0));
    }
}

// A toggle: Active becomes Prompt, and any other state, Inactive included, becomes Active. Null is
// ignored, so sequenced calls may pass a missing button.
void A4Scene::HighlightButton(kafw::Button* button)
{
    if (button == nullptr) {
        return;
    }
    button->SetState(std::string(button->GetState()) == "Active" ? "Prompt" : "Active");
}

bool A4Scene::IsToolOffered(std::size_t id)
{
    // Camera is offered only while its widget is found, and HasCamera also refreshes the stored
    // version. Clear is offered only after a picture. Every other id is offered.
    return !(id == A4Data::eCamera && !HasCamera()) && !(id == A4Data::eClear && !m_bTookPicture);
}

void A4Scene::ShowPartButtons(bool show)
{
    for (partButton* part : m_partButtons) {
        if (part != nullptr && part->m_pButton != nullptr) {
            part->m_pButton->SetVisible(show);
        }
    }
}

// Hides the tools. LockAllMonsterButtons instead leaves them visible but Inactive. Both hide the
// part buttons.
void A4Scene::DisableMonsterButtons()
{
    for (kafw::Button* button : m_toolButtons) {
        if (button != nullptr) {
            button->SetVisible(false);
        }
    }
    ShowPartButtons(false);
}

void A4Scene::EnableMonsterButtons()
{
    // Tools that are not offered are skipped, not hidden, so they keep whatever visibility they
    // had.
    for (std::size_t id = 0; id < m_toolButtons.size(); ++id) {
        if (m_toolButtons[id] != nullptr && IsToolOffered(id)) {
            m_toolButtons[id]->SetVisible(true);
        }
    }
    ShowPartButtons(true);
}

void A4Scene::LockAllMonsterButtons()
{
    for (kafw::Button* button : m_toolButtons) {
        if (button != nullptr) {
            button->SetState("Inactive");
        }
    }
    ShowPartButtons(false);
}

void A4Scene::UnlockAllMonsterButtons()
{
    // As in EnableMonsterButtons, tools that are not offered keep their old state, which may be
    // Inactive.
    for (std::size_t id = 0; id < m_toolButtons.size(); ++id) {
        if (m_toolButtons[id] != nullptr && IsToolOffered(id)) {
            m_toolButtons[id]->SetState("Active");
        }
    }
    ShowPartButtons(true);
}

// Flashes each part whose announce flag is set. The flags are not cleared here, so every call
// flashes them again (StopScreamTest makes one such call). The two voice lines are queued only
// while m_bFlashVOPlayed is still false.
void A4Scene::CheckForFlashOnEnter()
{
    GameSaveGameData const* const record = SaveRecord();
    if (record == nullptr) {
        return;
    }
    A4ButtonIDs::ButtonsIDs const order[] = {A4ButtonIDs::eBodyButton, A4ButtonIDs::eClawButton,
                                             A4ButtonIDs::eEyeButton, A4ButtonIDs::eMouthButton};
    bool flashed = false;
    for (A4ButtonIDs::ButtonsIDs id : order) {
        PartRule const* const rule = RuleFor(id);
        if (rule != nullptr && record->U8(rule->announceOffset) != 0) {
            // GetPartButton may give null, which FlashFeatureButtons ignores.
            FlashFeatureButtons(GetPartButton(id), true);
            flashed = true;
        }
    }
    if (flashed && !m_bFlashVOPlayed) {
        m_bFlashVOPlayed = true;
        m_sequencer.AppendItem(
            new kafw::PlayStreamingSoundSeqItem(m_dialogue.m_sNA353.c_str(), kVoiceCategory, 0, false, kPriority));
        m_sequencer.AppendItem(
            new kafw::PlayStreamingSoundSeqItem(m_dialogue.m_sNA354.c_str(), kVoiceCategory, 0, false, kPriority));
    }
}

}  // namespace game
