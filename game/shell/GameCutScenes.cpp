/*
 * Keeps one constant step table per cut-scene, and each scene's Play hands its table to PlayScript
 * from GameNisScene. The helpers below build NisStep records of kind, target animation, text and
 * duration, so each table reads as a run of animation, sound, wait, show and hide steps. The game
 * intro also overrides Skip to record the skip in the save and to silence its voices.
 */
#include "game/shell/GameCutScenes.h"

#include "game/shell/GameSaveGame.h"

#include "engine/sound/SoundManager.h"

namespace game {

namespace {

const NisStep::Which kFirst = NisStep::eFirst;
const NisStep::Which kSecond = NisStep::eSecond;

// Animation steps carry the target animation and the sequence name; the duration field is 0 for
// every step except Wait.
NisStep Anim(NisStep::Which which, char const* sequence)
{
    return NisStep{NisStep::eAnim, which, sequence, 0};
}
NisStep AnimNoWait(NisStep::Which which, char const* sequence)
{
    return NisStep{NisStep::eAnimNoWait, which, sequence, 0};
}
// Sound steps carry the sound's name in the text field and always target the first animation.
NisStep Sound(char const* name)
{
    return NisStep{NisStep::eSound, kFirst, name, 0};
}
NisStep SoundNoWait(char const* name)
{
    return NisStep{NisStep::eSoundNoWait, kFirst, name, 0};
}
NisStep Wait(std::int32_t ms)
{
    return NisStep{NisStep::eWait, kFirst, nullptr, ms};
}
// Show and Hide carry only the target. The scripts that use them animate the second animation
// first, then swap to the first with a Show followed by a Hide.
NisStep Show(NisStep::Which which)
{
    return NisStep{NisStep::eShow, which, nullptr, 0};
}
NisStep Hide(NisStep::Which which)
{
    return NisStep{NisStep::eHide, which, nullptr, 0};
}

// Each script ends in the completion step, which PlayScript appends.
NisStep const kLogoScript[] = {AnimNoWait(kFirst, "Idle"), Wait(1000)};
NisStep const kTitleCardScript[] = {AnimNoWait(kFirst, "Idle"), Sound("GVNA001"), Wait(1000)};
// Example: the intro's explicit waits add up to 200 + 4200 + 3600 + 1000 + 3650 = 12650 ms.
NisStep const kIntroScript[] = {
    Anim(kFirst, "Intro1"), Wait(200),  SoundNoWait("GVPL002A"), Wait(4200),      Anim(kFirst, "Intro2"),
    Wait(3600),             SoundNoWait("GVBR002"), Wait(1000),  Anim(kFirst, "Intro3"), Wait(3650),
    Anim(kFirst, "Intro4"), Sound("GVPL003"), Anim(kFirst, "Intro5"), Sound("GVBR003"), Anim(kFirst, "Intro6"),
    Sound("GVPL004"),
};
NisStep const kOutroScript[] = {Anim(kFirst, "Intro1"), Wait(5000)};
NisStep const kLibraryIntroScript[] = {
    Wait(200),   Sound("GVPL050"), Anim(kSecond, "Intro5"), SoundNoWait("GVBR043X"), Wait(1500), Anim(kFirst, "Intro1"),
    Show(kFirst), Hide(kSecond), Wait(3000),               Sound("GVPL051"),         Wait(1500),
};
NisStep const kLibraryOutroScript[] = {Anim(kFirst, "Outro1"), Sound("GVPL065"), Sound("GVBR057"), Wait(1500)};
NisStep const kYUFIntroScript[] = {
    Sound("GVPL066"),        Anim(kSecond, "Intro3"), SoundNoWait("GVBR058"), Wait(2100), Show(kFirst),
    Hide(kSecond),           Wait(1650),              SoundNoWait("GVPL067"), Wait(4600), AnimNoWait(kFirst, "Intro2"),
    Wait(850),               Sound("GVBR059"),        Wait(1500),
};
NisStep const kYUFOutroScript[] = {Sound("GVPL074"), Show(kFirst), Hide(kSecond), Sound("GVBR066"), Wait(1500)};
NisStep const kScareSimIntroScript[] = {
    Sound("GVPL075A"), Anim(kSecond, "Intro5"), Sound("GVBR067A"), Show(kFirst),               Hide(kSecond),
    Sound("GVPL076A"), SoundNoWait("GVBR068A"), Wait(1500),        AnimNoWait(kFirst, "Intro2"), Wait(3500),
};
NisStep const kScareSimOutroScript[] = {Anim(kFirst, "Outro1"), Sound("GVPL078"), Wait(1500)};
// The four activity scripts hold one animation step each; they share a clip set and differ only in
// the sequence name.
NisStep const kIntroA2Script[] = {Anim(kFirst, "A2_Intro1")};
NisStep const kOutroA2Script[] = {Anim(kFirst, "A2_Outro1")};
NisStep const kIntroA3Script[] = {Anim(kFirst, "A3_Intro1")};
NisStep const kOutroA3Script[] = {Anim(kFirst, "A3_Outro1")};

}  // namespace

void UlmaraLogoNis::Play()
{
    // The three logo scenes play the same script; only their clip sets differ.
    PlayScript(kLogoScript);
}

void TirrowLogoNis::Play()
{
    PlayScript(kLogoScript);
}

void BrannocLogoNis::Play()
{
    PlayScript(kLogoScript);
}

void GameTitleCardNis::Play()
{
    PlayScript(kTitleCardScript);
}

void IntroScene::Play()
{
    PlayScript(kIntroScript);
}

void OutroScene::Play()
{
    PlayScript(kOutroScript);
}

void LibraryIntroScene::Play()
{
    PlayScript(kLibraryIntroScript);
}

void LibraryOutroScene::Play()
{
    PlayScript(kLibraryOutroScript);
}

void YUFIntroScene::Play()
{
    PlayScript(kYUFIntroScript);
}

void YUFOutroScene::Play()
{
    PlayScript(kYUFOutroScript);
}

void ScareSimIntroScene::Play()
{
    PlayScript(kScareSimIntroScript);
}

void ScareSimOutroScene::Play()
{
    PlayScript(kScareSimOutroScript);
}

void IntroA2Scene::Play()
{
    PlayScript(kIntroA2Script);
}

void OutroA2Scene::Play()
{
    PlayScript(kOutroA2Script);
}

void IntroA3Scene::Play()
{
    PlayScript(kIntroA3Script);
}

void OutroA3Scene::Play()
{
    PlayScript(kOutroA3Script);
}

void IntroScene::Skip()
{
    // The skip is recorded first. Emptying the sequencer then drops the remaining steps, and
    // stopping the script's sound category also cuts a voice that is already playing. The click
    // plays, and then the base class's Skip runs.
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->Record().SetU8(GameSaveGameData::kIntroSkipped, 1);
    }
    m_sequencer.Empty();
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Stop(kScriptSoundCategory);
    }
    PlayClick();
    kafw::NisScene::Skip();
}

}  // namespace game
