/*
 * Writes the deduction game's animation files into the bench's title and drives a game::A3Scene
 * for tests. WriteDeductionAnimations turns a DeductionSheet into sequences whose points sit at
 * the places CardSlot, IconSlot and the arrow functions compute. CardSlotAt and IconSlotAt map a
 * tile's position back to a slot by exact match against those same places. SetUp writes the
 * four-property sheet and copies one short sound under every voice id before any scene exists;
 * BuildDeduction then makes the scene. Step and Settle advance it frame by frame, ending each
 * playing sound, and PlayedSince reports the audio log past a cursor it keeps between calls.
 */
#include "tests/support/DeductionBench.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace boardbench {

namespace {

typedef game::MonsterProperty MP;

// The bounds are 30x30 centred on the anchor (half-width 15) for most sequences; kArrowRect is
// 20x20 (half-width 10) for the arrow buttons.
const testsupport::AnimRect kItemRect = {-15, -15, 15, 15};
const testsupport::AnimRect kArrowRect = {-10, -10, 10, 10};

testsupport::AnimPoint At(ka::Vector2 const& v)
{
    // Fixed coordinates are cut to whole pixels by ToInt and narrowed to int16; the slot places
    // used here stay below 200 on both axes, so they fit.
    return {static_cast<std::int16_t>(v.x.ToInt()), static_cast<std::int16_t>(v.y.ToInt())};
}

// A sequence whose frames are anchored on "Origin" at (0, 0) with the bounds rectangle.
testsupport::AnimSequence Anchored(char const* name, int frames, testsupport::AnimRect rect = kItemRect)
{
    // frames becomes the length of both per-frame lists, so it must not be negative: the size_t
    // cast would make it huge.
    testsupport::AnimSequence sequence = animfolder::Sequence(name, frames);
    std::size_t const n = static_cast<std::size_t>(frames);
    sequence.points.push_back({ka::HashString("Origin"), std::vector<testsupport::AnimPoint>(n, {0, 0})});
    sequence.rects.push_back({ka::AnimInfo::kBoundsRect, std::vector<testsupport::AnimRect>(n, rect)});
    return sequence;
}

// Property points on the frames whose mask has them.
void AddPropertyPoints(testsupport::AnimSequence& sequence, std::vector<std::uint32_t> const& masks)
{
    // Each property gets one point per frame, and frames without it get kNilPoint, so list index
    // always equals frame index. For masks {Bit(ePink), Bit(eFur)}, Pink gets {(0,0), nil} and Fur
    // gets {nil, (0,0)}.
    for (std::uint32_t p = 0; p < MP::eCount; ++p) {
        std::vector<testsupport::AnimPoint> points;
        bool any = false;
        for (std::uint32_t mask : masks) {
            bool const has = (mask & MP::Bit(p)) != 0u;
            points.push_back(has ? testsupport::AnimPoint{0, 0} : testsupport::kNilPoint);
            any = any || has;
        }
        // A property that no frame has gets no point list at all.
        if (any) {
            sequence.points.push_back({game::PropertyHashes[p], points});
        }
    }
}

// False when the description's files could not be written under folder with that name.
bool Write(std::string const& folder, char const* name, std::vector<testsupport::AnimSequence> const& sequences)
{
    return testsupport::WriteAnimFiles(folder, name, animfolder::Description(sequences));
}

}  // namespace

// Bit 0 picks Pink or Blue, so every card has exactly one colour. For example, i = 6 (binary 0110)
// gives Blue, Fur and Horns, without Wings. There is no Blue question, because the Pink answer
// settles both colours.
DeductionSheet FourPropertySheet()
{
    DeductionSheet sheet;
    for (std::uint32_t i = 0; i < 16; ++i) {
        std::uint32_t mask = (i & 1u) != 0u ? Has(MP::ePink) : Has(MP::eBlue);
        mask |= (i & 2u) != 0u ? Has(MP::eFur) : 0u;
        mask |= (i & 4u) != 0u ? Has(MP::eHorns) : 0u;
        mask |= (i & 8u) != 0u ? Has(MP::eWings) : 0u;
        sheet.cards.push_back(mask);
    }
    sheet.questions = {MP::ePink, MP::eFur, MP::eHorns, MP::eWings};
    return sheet;
}

// The && chain stops at the first failed write, so the result is true only when every file was
// written, and files after a failure are not written.
bool WriteDeductionAnimations(std::string const& folder, DeductionSheet const& sheet)
{
    testsupport::AnimSequence background = Anchored("Idle", 1);
    // These points give the panel and tally their places on the background: (372, 0) and (300,
    // 240).
    background.points.push_back({ka::HashString("QuestionUI"), {{372, 0}}});
    background.points.push_back({ka::HashString("StrikeTally"), {{300, 240}}});
    // Monster1 to Monster16 sit at CardSlot, so card tiles land where CardSlotAt looks. For
    // example, Monster6 is column 1, row 1, at (90, 70).
    for (std::uint32_t slot = 1; slot <= 16; ++slot) {
        background.points.push_back(
            {ka::HashString(("Monster" + std::to_string(slot)).c_str()), {At(DeductionBench::CardSlot(slot))}});
    }
    testsupport::AnimSequence panel = Anchored("Idle", 1);
    for (std::uint32_t slot = 1; slot <= 3; ++slot) {
        ka::Vector2 const at = DeductionBench::IconSlot(slot);
        // x is 0 because the panel itself stands at x 372, so each icon's absolute place equals
        // IconSlot; Icon2 is at y 120.
        panel.points.push_back({ka::HashString(("Icon" + std::to_string(slot)).c_str()),
                                {{0, static_cast<std::int16_t>(at.y.ToInt())}}});
    }
    // These offsets plus the panel's x of 372 give exactly UpArrow() and DownArrow().
    panel.points.push_back({ka::HashString("UpArrow"), {{0, 20}}});
    panel.points.push_back({ka::HashString("DownArrow"), {{0, 230}}});

    // Highlight plus the eleven sequences X0 to X10.
    std::vector<testsupport::AnimSequence> tally = {Anchored("Highlight", 1)};
    for (int n = 0; n <= 10; ++n) {
        tally.push_back(Anchored(("X" + std::to_string(n)).c_str(), 1));
    }

    // Frame counts follow the sheet: Idle has one frame per card, Questions one per question, and
    // Flip and Flip_Flourish have flipFrames each (3 by default).
    int const cards = static_cast<int>(sheet.cards.size());
    int const questions = static_cast<int>(sheet.questions.size());
    int const flip = static_cast<int>(sheet.flipFrames);
    testsupport::AnimSequence idle = Anchored("Idle", cards);
    AddPropertyPoints(idle, sheet.cards);
    testsupport::AnimSequence asked = Anchored("Questions", questions);
    // Each question frame carries only its own property bit, so every Questions frame gets exactly
    // one property point.
    std::vector<std::uint32_t> questionMasks;
    for (std::uint32_t p : sheet.questions) {
        questionMasks.push_back(MP::Bit(p));
    }
    AddPropertyPoints(asked, questionMasks);

    return Write(folder, "A3_Background", {background}) && Write(folder, "A3_QuestionUI", {panel}) &&
           Write(folder, "A3_UpArrowButton", {Anchored("Active", 1, kArrowRect), Anchored("Trigger", 2, kArrowRect)}) &&
           Write(folder, "A3_DownArrowButton",
                 {Anchored("Active", 1, kArrowRect), Anchored("Trigger", 2, kArrowRect)}) &&
           Write(folder, "A3_StrikeTally", tally) &&
           Write(folder, "A3_Key", {Anchored("Idle", 1), Anchored("Popup", 3)}) &&
           Write(folder, "A3_Wumple", {Anchored("Idle", 1), Anchored("Popup", 3), Anchored("Wumple", 1)}) &&
           Write(folder, "A3_Monsters",
                 {idle, asked, Anchored("Questions_Grey", questions), Anchored("Flip", flip),
                  Anchored("Flip_Flourish", flip), Anchored("Highlight", 1), Anchored("HighlightSmall", 1)});
}

// slot is expected to be 1 to 16 in a 4x4 grid on a 50-pixel pitch; slot 0 wraps the unsigned
// subtraction. For example, slot 7 gives column 2, row 1, at (140, 70).
ka::Vector2 DeductionBench::CardSlot(std::uint32_t slot)
{
    std::uint32_t const column = (slot - 1u) % 4u;
    std::uint32_t const row = (slot - 1u) / 4u;
    return ka::Vector2(Fixed(static_cast<int>(40u + 50u * column)), Fixed(static_cast<int>(20u + 50u * row)));
}

ka::Vector2 DeductionBench::IconSlot(std::uint32_t slot)
{
    // Slot 3 gives (372, 180); the spacing is 60 pixels, starting at y 60 for slot 1.
    return ka::Vector2(Fixed(372), Fixed(static_cast<int>(60u * slot)));
}

ka::Vector2 DeductionBench::UpArrow()
{
    return ka::Vector2(Fixed(372), Fixed(20));
}

ka::Vector2 DeductionBench::DownArrow()
{
    return ka::Vector2(Fixed(372), Fixed(230));
}

// The match is exact on Fixed x and y, and z is ignored, so a tile moved by even a fraction of a
// pixel gives 0.
std::uint32_t DeductionBench::CardSlotAt(ka::Vector3 const& position)
{
    for (std::uint32_t slot = 1; slot <= 16; ++slot) {
        ka::Vector2 const at = CardSlot(slot);
        if (at.x == position.x && at.y == position.y) {
            return slot;
        }
    }
    return 0;
}

// Same exact match as CardSlotAt, against the three icon places.
std::uint32_t DeductionBench::IconSlotAt(ka::Vector3 const& position)
{
    for (std::uint32_t slot = 1; slot <= 3; ++slot) {
        ka::Vector2 const at = IconSlot(slot);
        if (at.x == position.x && at.y == position.y) {
            return slot;
        }
    }
    return 0;
}

// A default A3Dialogue supplies the ids: first its single ids, then both arrays, then each
// question set's seven lines, then the direct sound names. Duplicates are harmless because SetUp's
// copies overwrite.
std::vector<std::string> DeductionBench::VoiceIds()
{
    game::A3Dialogue const dialogue;
    std::vector<std::string> ids = {dialogue.m_sHTPIntro, dialogue.m_sHTPQuestions, dialogue.m_sHTPChooseQuestion,
                                    dialogue.m_sHTPWrongCard, dialogue.m_sHTPTallyStory, dialogue.m_sHTPTallyActivity,
                                    dialogue.m_sHTPFinalGuess, dialogue.m_sIntroActivity, dialogue.m_sFewQuestionsLeft,
                                    dialogue.m_sGuessHintStory, dialogue.m_sGuessHintActivity,
                                    dialogue.m_sFinalGuessStory, dialogue.m_sFinalGuessActivity,
                                    dialogue.m_sWrongGuessStory, dialogue.m_sWrongGuessActivity,
                                    dialogue.m_sWrongAnswer1, dialogue.m_sWrongAnswer2, dialogue.m_sWrongAnswer3,
                                    dialogue.m_sStoryWinEnd1, dialogue.m_sStoryWinEnd2, dialogue.m_sActivityWinEnd,
                                    dialogue.m_sPelloWin1, dialogue.m_sPelloWin2, dialogue.m_sPelloLose1,
                                    dialogue.m_sPelloLose2, dialogue.m_sBrummWin1, dialogue.m_sBrummWin2,
                                    dialogue.m_sBrummLose1, dialogue.m_sBrummLose2};
    ids.insert(ids.end(), std::begin(dialogue.m_sSublevel), std::end(dialogue.m_sSublevel));
    ids.insert(ids.end(), std::begin(dialogue.m_sActivityWin), std::end(dialogue.m_sActivityWin));
    for (game::A3MonsterQuestionSet const& set : dialogue.m_QuestionSets) {
        for (std::string const* line : {&set.m_sQuestion, &set.m_sYes, &set.m_sYesFollowUp, &set.m_sNo,
                                        &set.m_sNoFollowUp, &set.m_sYesRedundant, &set.m_sNoRedundant}) {
            // Empty lines are skipped; otherwise they would make a file named just ".ogg".
            if (!line->empty()) {
                ids.push_back(*line);
            }
        }
    }
    // Direct sound names held in no A3Dialogue field, added as they stand.
    for (char const* fixed : {"GVNA347", "GVNA348", "GVNA349", "GVNA350", "GVNA352", "GVNA357",
                              "h_OROM_WrongAnswerSfx_6", "h_OROM_DeadClickSfx_6", "h_OROM_MenuSelectSfx_6",
                              "h_OROM_HintButtonSfx_6"}) {
        ids.push_back(fixed);
    }
    return ids;
}

void DeductionBench::SetUp()
{
    // The base set-up runs before anything is written into the device.
    BoardBench::SetUp();
    // This is the default sheet; a test can call WriteSheet again with its own sheet before
    // BuildDeduction.
    WriteSheet(FourPropertySheet());
    // One short line, copied under every name the game speaks.
    WriteOgg("A3Voice.ogg", 100);
    for (std::string const& id : VoiceIds()) {
        std::error_code error;
        // The error code form never throws. ASSERT_FALSE ends SetUp at the first failed copy and
        // names the id that failed.
        std::filesystem::copy_file(AudioPath("A3Voice.ogg"), AudioPath(id + ".ogg"),
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << id;
    }
    // The log starts empty here, matching m_uAudioSeen of 0, so the first PlayedSince shows only
    // sounds the scene started.
    PlatformControl::ClearAudioLog();
}

void DeductionBench::TearDown()
{
    // The scene goes before the base tear-down, while the bench's services still exist.
    m_pDeduction.reset();
    BoardBench::TearDown();
}

void DeductionBench::WriteSheet(DeductionSheet const& sheet)
{
    // On a failed write, ASSERT_TRUE fails the test fatally but returns only from this helper; the
    // caller keeps running.
    ASSERT_TRUE(WriteDeductionAnimations(m_device.TitlePath() + "/AnimData", sheet));
}

game::A3Scene& DeductionBench::BuildDeduction(bool enter)
{
    // The old scene is destroyed before the new one is built, so two scenes never live at once.
    m_pDeduction.reset();
    m_pDeduction.reset(new game::A3Scene(true));
    if (enter) {
        m_pDeduction->Enter();
    }
    return *m_pDeduction;
}

// Each frame advances the clock, updates the services with the scene, then finishes every sound
// marked Playing in the log. No sound stays playing into the next frame.
void DeductionBench::Step(int count)
{
    for (int i = 0; i < count; ++i) {
        Advance(kFrameMs);
        testsupport::UpdateGameServices(m_pDeduction.get(), kFrameMs);
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.state == PlatformControl::AudioPlayState::Playing) {
                PlatformControl::FinishAudio(play.id);
            }
        }
    }
}

// The check comes before each step, so a scene that is already empty costs no frame. After limit
// frames it stops silently, settled or not. m_pDeduction must already be built.
void DeductionBench::Settle(int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (m_pDeduction->m_SceneSequencer.IsEmpty() && m_pDeduction->m_QuestionManager.m_sequencer.IsEmpty()) {
            return;
        }
        Step();
    }
}

void DeductionBench::Tap(ka::Vector2 const& at)
{
    // Down and up go to the handlers with no frame between them.
    m_pDeduction->StylusDown(at);
    m_pDeduction->StylusUp(at);
}

game::A3MonsterCard* DeductionBench::CardIn(std::uint32_t slot) const
{
    // This is a linear search for the first card whose tile is exactly at the slot's place. Slot 0
    // returns the first card that stands at no slot.
    for (game::A3MonsterCard* card : m_pDeduction->m_Board) {
        if (CardSlotAt(card->GetTileAnim()->GetPosition()) == slot) {
            return card;
        }
    }
    return nullptr;
}

game::A3MonsterQuestion* DeductionBench::QuestionIn(std::uint32_t slot) const
{
    // Same search over the questions in play, by icon slot.
    for (game::A3MonsterQuestion* question : m_pDeduction->m_QuestionsInPlay) {
        if (IconSlotAt(question->GetTileAnim()->GetPosition()) == slot) {
            return question;
        }
    }
    return nullptr;
}

// Reads the log from the cursor and keeps the name after the last '/' and before the last '.':
// "audio/A3Voice.ogg" gives "A3Voice". The cursor then moves to the log's end. If the log was
// cleared below the cursor, nothing is returned.
std::vector<std::string> DeductionBench::PlayedSince()
{
    std::vector<PlatformControl::AudioPlay> const log = PlatformControl::GetAudioLog();
    std::vector<std::string> names;
    for (std::size_t i = m_uAudioSeen; i < log.size(); ++i) {
        std::string name = log[i].file;
        std::size_t const slash = name.find_last_of('/');
        if (slash != std::string::npos) {
            name = name.substr(slash + 1);
        }
        std::size_t const dot = name.find_last_of('.');
        names.push_back(dot != std::string::npos ? name.substr(0, dot) : name);
    }
    m_uAudioSeen = log.size();
    return names;
}

}  // namespace boardbench
