// The voice lines of an activity-1 level: single lines and fifteen banks of
// interchangeable lines, each bank shuffled once when the table is built and
// then handed out in that order, over and over. Built per level from the lead
// character, the level style, the hint set and the device's locale; one table
// at a time. Readers take single lines as they stand and banks by GetNext.
#pragma once

#include "engine/core/RandomExhaustiveList.h"

#include <cstdint>
#include <string>

namespace game {

class A1Dialogue {
public:
    typedef ka::RandomExhaustiveList<std::string> Bank;

    // The table, built with these arguments unless one exists already (then
    // the arguments are ignored). levelStyle 3 is the scare simulation.
    static A1Dialogue* Create(bool playerIsBrumm, std::uint32_t hintSet, std::uint32_t levelStyle);
    // The table, or null.
    static A1Dialogue* Get() { return sm_pInstance; }
    // Deletes the table, if any.
    static void Destroy();

    virtual ~A1Dialogue();

    // Single lines, in declaration order.
    std::string m_sNA149A;
    std::string m_sNA150A;
    std::string m_sNA151;
    std::string m_sNA124;
    std::string m_sNA153A;
    std::string m_sNA155;
    std::string m_sNA156;
    std::string m_sNA157;
    std::string m_sNA158A;
    std::string m_sNA363A;
    std::string m_sNA158;
    std::string m_sNA159;
    std::string m_sNA161;
    std::string m_sNA162;
    std::string m_sNA163;
    std::string m_sNA164;
    std::string m_sNA166;
    std::string m_sNA167;
    std::string m_sNA168;
    std::string m_sNA169;
    std::string m_sNA170;
    std::string m_sNA171B;
    std::string m_sNA171A;
    std::string m_sNA174;
    std::string m_sNA384;
    std::string m_sNA385;
    std::string m_sNA177;
    std::string m_sNA178;
    std::string m_sNA179;
    std::string m_sNA179A;
    std::string m_sNA180;
    std::string m_sNA181;
    std::string m_sNA182;
    std::string m_sNA183;
    std::string m_sNA315;
    std::string m_sNA387;
    std::string m_sNA388;
    std::string m_sNA331;
    std::string m_sNA179AFailure;
    std::string m_sNA386;
    std::string m_sSK004;
    std::string m_sSK005;
    std::string m_sSK007;
    std::string m_sSK006;
    std::string m_sLevelCompleteLine;  // the player's own line
    std::string m_sNA357;
    std::string m_sNA119;
    std::string m_sNA145;
    std::string m_sNA146;
    std::string m_sNA074;
    std::string m_sNA075;
    std::string m_sNA147;

    // Banks, in declaration order; most hold the other lead's lines.
    Bank m_TutorialIntroLines;
    Bank m_CaptureCommentLines;
    Bank m_PigReleaseLines;
    Bank m_IdleCommentLines;
    Bank m_InteractionLines;
    Bank m_CaptureSecondLines;
    Bank m_CaptureFirstLines;
    Bank m_ScareCardLines;
    Bank m_SouvenirLines;
    Bank m_PopupCommentLines;  // each line also names the pop-up's sequence
    Bank m_BearRugLines;
    Bank m_ActivityDoorLines;
    Bank m_WhimperLines;
    Bank m_HintLines;
    Bank m_LightWarningLines;

private:
    A1Dialogue(bool playerIsBrumm, std::uint32_t hintSet, std::uint32_t levelStyle);
    A1Dialogue(A1Dialogue const&) = delete;
    A1Dialogue& operator=(A1Dialogue const&) = delete;

    void FillLeadBanks(bool playerIsBrumm, std::uint32_t levelStyle);

    static A1Dialogue* sm_pInstance;
};

}  // namespace game
