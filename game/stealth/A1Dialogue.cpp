/*
 * Holds the narrated line ids for the stealth activity. The constructor fills a set of banks with
 * names, choosing lines by the player character, the hint set, the level style and the system
 * locale, and calls Reset on each bank once it is full. Create makes the static instance and
 * Destroy deletes it. Most string members carry one fixed line id.
 */
#include "game/stealth/A1Dialogue.h"

#include "platform/RazSystem.h"

#include <cstdio>

namespace game {

A1Dialogue* A1Dialogue::sm_pInstance = nullptr;

namespace {

// prefix followed by every number from first to last, three digits each.
void AddRange(A1Dialogue::Bank& bank, char const* prefix, int first, int last)
{
    // "GVBR", 36, 40 adds GVBR036 to GVBR040, five names; a first above last adds none.
    for (int number = first; number <= last; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%03d", prefix, number);
        bank.Add(name);
    }
}

void AddLines(A1Dialogue::Bank& bank, std::initializer_list<char const*> lines)
{
    for (char const* line : lines) {
        bank.Add(line);
    }
}

}  // namespace

// When an instance already exists, its earlier arguments stand and these are ignored.
A1Dialogue* A1Dialogue::Create(bool playerIsBrumm, std::uint32_t hintSet, std::uint32_t levelStyle)
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new A1Dialogue(playerIsBrumm, hintSet, levelStyle);
    }
    return sm_pInstance;
}

void A1Dialogue::Destroy()
{
    // Nulling the pointer lets a later Create build a fresh instance with new arguments.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

A1Dialogue::~A1Dialogue() = default;

// m_sNA179AFailure holds the same id as m_sNA179A.
A1Dialogue::A1Dialogue(bool playerIsBrumm, std::uint32_t hintSet, std::uint32_t levelStyle)
    : m_sNA149A("GVNA149A"), m_sNA150A("GVNA150A"), m_sNA151("GVNA151"), m_sNA124("GVNA124"),
      m_sNA153A("GVNA153A"), m_sNA155("GVNA155"), m_sNA156("GVNA156"), m_sNA157("GVNA157"),
      m_sNA158A("GVNA158A"), m_sNA363A("GVNA363A"), m_sNA158("GVNA158"), m_sNA159("GVNA159"),
      m_sNA161("GVNA161"), m_sNA162("GVNA162"), m_sNA163("GVNA163"), m_sNA164("GVNA164"), m_sNA166("GVNA166"),
      m_sNA167("GVNA167"), m_sNA168("GVNA168"), m_sNA169("GVNA169"), m_sNA170("GVNA170"),
      m_sNA171B("GVNA171B"), m_sNA171A("GVNA171A"), m_sNA174("GVNA174"), m_sNA384("GVNA384"),
      m_sNA385("GVNA385"), m_sNA177("GVNA177"), m_sNA178("GVNA178"), m_sNA179("GVNA179"),
      m_sNA179A("GVNA179A"), m_sNA180("GVNA180"), m_sNA181("GVNA181"), m_sNA182("GVNA182"),
      m_sNA183("GVNA183"), m_sNA315("GVNA315"), m_sNA387("GVNA387"), m_sNA388("GVNA388"),
      m_sNA331("GVNA331"), m_sNA179AFailure("GVNA179A"), m_sNA386("GVNA386"), m_sSK004("GVSK004"),
      m_sSK005("GVSK005"), m_sSK007("GVSK007"), m_sSK006("GVSK006"), m_sLevelCompleteLine(),
      m_sNA357("GVNA357"), m_sNA119("GVNA119"), m_sNA145("GVNA145"), m_sNA146("GVNA146"),
      m_sNA074("GVNA074"), m_sNA075("GVNA075"), m_sNA147("GVNA147")
{
    // The exact text "en-gb" only: another spelling counts as another locale.
    bool const britishEnglish = RAZ::CSystem().GetLocale().compare("en-gb") == 0;
    // Any other locale gets 12 intro lines starting at GVNA114; "en-gb" gets 9 starting at
    // GVNA116.
    if (!britishEnglish) {
        AddLines(m_TutorialIntroLines, {"GVNA114", "GVNA115", "GVNA117"});
    }
    AddLines(m_TutorialIntroLines,
             {"GVNA116", "GVNA118", "GVNA119", "GVNA120", "GVNA121", "GVNA122", "GVNA123", "GVNA124", "GVNA125"});
    m_TutorialIntroLines.Reset();

    // Both player choices share these nine lines; FillLeadBanks does not add to this bank.
    AddRange(m_SouvenirLines, "GVBR", 36, 40);
    AddRange(m_SouvenirLines, "GVPL", 42, 45);

    // Must come before the Reset loop below, which covers the banks it fills.
    FillLeadBanks(playerIsBrumm, levelStyle);

    // Shuffled in this order, which fixes what each bank draws from the random source.
    Bank* const leadBanks[] = {&m_CaptureCommentLines, &m_PigReleaseLines,   &m_IdleCommentLines,
                               &m_InteractionLines,    &m_ScareCardLines,    &m_SouvenirLines,
                               &m_CaptureFirstLines,   &m_BearRugLines,      &m_ActivityDoorLines,
                               &m_CaptureSecondLines,  &m_PopupCommentLines};
    for (Bank* bank : leadBanks) {
        bank->Reset();
    }

    AddRange(m_WhimperLines, "GVSK", 1, 3);
    m_WhimperLines.Reset();

    m_HintLines.Add(m_sNA150A);
    m_HintLines.Add(m_sNA153A);
    // The hint bank holds 5 lines for hint set 1, 6 for set 2, and only the 2 above for any other
    // value.
    if (hintSet == 1u) {
        AddLines(m_HintLines, {"GVNA158", "GVNA161", "GVNA166"});
    } else if (hintSet == 2u) {
        AddLines(m_HintLines, {"GVNA179", "GVNA180", "GVNA181", "GVNA183"});
    }
    m_HintLines.Reset();

    // Filled the same way for every player and hint set.
    AddLines(m_LightWarningLines, {"GVNA183", "GVNA315", "GVNA390"});
    m_LightWarningLines.Reset();
}

void A1Dialogue::FillLeadBanks(bool playerIsBrumm, std::uint32_t levelStyle)
{
    // With Brumm as the player, the scare cards are GVBR004 to GVBR009; the early return leaves
    // levelStyle unused.
    if (playerIsBrumm) {
        AddRange(m_ScareCardLines, "GVBR", 4, 9);
        AddLines(m_IdleCommentLines, {"GVPL015", "GVPL016", "GVPL018", "GVPL021", "GVPL024"});
        AddRange(m_InteractionLines, "GVPL", 25, 29);
        m_InteractionLines.Add("GVPL017");
        AddRange(m_CaptureSecondLines, "GVPL", 30, 38);
        AddRange(m_CaptureFirstLines, "GVBR", 33, 35);
        AddRange(m_BearRugLines, "GVBR", 60, 65);
        AddRange(m_ActivityDoorLines, "GVBR", 45, 47);
        AddRange(m_PopupCommentLines, "GVPL", 46, 49);
        AddRange(m_PigReleaseLines, "GVPL", 55, 58);
        AddRange(m_CaptureCommentLines, "GVPL", 59, 63);
        m_sLevelCompleteLine = "GVBR056";
        return;
    }
    AddRange(m_ScareCardLines, "GVPL", 5, 14);
    m_IdleCommentLines.Add("GVBR010");
    // Level style 1 gets two idle lines; any other style gets three.
    if (levelStyle != 1u) {
        m_IdleCommentLines.Add("GVBR014");
    }
    m_IdleCommentLines.Add("GVBR016");
    AddRange(m_InteractionLines, "GVBR", 18, 22);
    AddRange(m_CaptureSecondLines, "GVBR", 23, 32);
    AddRange(m_CaptureFirstLines, "GVPL", 39, 41);
    AddRange(m_BearRugLines, "GVPL", 68, 73);
    AddRange(m_ActivityDoorLines, "GVPL", 52, 54);
    AddRange(m_PopupCommentLines, "GVBR", 41, 43);
    AddRange(m_PigReleaseLines, "GVBR", 48, 51);
    AddRange(m_CaptureCommentLines, "GVBR", 52, 55);
    // Each branch sets the level-complete line, which stays empty from the constructor until here.
    m_sLevelCompleteLine = "GVPL064";
}

}  // namespace game
