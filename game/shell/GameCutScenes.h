// The game's cut-scenes, one class per scene: each names its clip set and
// plays its script (a table in GameCutScenes.cpp) when the scene manager
// plays it. Whether a scene may be skipped, and what its animations show
// first, the scene factory sets when it builds them.
#pragma once

#include "game/shell/GameNisScene.h"

namespace game {

// The first logo (scene 9): clip set "UlmaraLogo".
class UlmaraLogoNis : public GameNisScene {
public:
    UlmaraLogoNis() : GameNisScene("UlmaraLogo") {}
    void Play() override;
};

// The second logo (10): clip set "TirrowLogo".
class TirrowLogoNis : public GameNisScene {
public:
    TirrowLogoNis() : GameNisScene("TirrowLogo") {}
    void Play() override;
};

// The third logo (11): clip set "BrannocLogo".
class BrannocLogoNis : public GameNisScene {
public:
    BrannocLogoNis() : GameNisScene("BrannocLogo") {}
    void Play() override;
};

// The title card (12): clip set "GameTitleCard".
class GameTitleCardNis : public GameNisScene {
public:
    GameTitleCardNis() : GameNisScene("GameTitleCard") {}
    void Play() override;
};

// The game's intro (44); a skip also marks it skipped in the save record: clip set "GameIntro".
class IntroScene : public GameNisScene {
public:
    IntroScene() : GameNisScene("GameIntro") {}
    void Play() override;
    // Marks the intro skipped, drops the rest of the script and silences
    // its voices (category 1) before the click and the end.
    void Skip() override;
};

// The game's outro (45): clip set "GameOutro".
class OutroScene : public GameNisScene {
public:
    OutroScene() : GameNisScene("GameOutro") {}
    void Play() override;
};

// The first level style's intro (46): clip set "Library_Intro".
class LibraryIntroScene : public GameNisScene {
public:
    LibraryIntroScene() : GameNisScene("Library_Intro") {}
    void Play() override;
};

// Its outro (47): clip set "Library_Outro".
class LibraryOutroScene : public GameNisScene {
public:
    LibraryOutroScene() : GameNisScene("Library_Outro") {}
    void Play() override;
};

// The second level style's intro (48): clip set "YUF_Intro".
class YUFIntroScene : public GameNisScene {
public:
    YUFIntroScene() : GameNisScene("YUF_Intro") {}
    void Play() override;
};

// Its outro (49): clip set "YUF_Outro".
class YUFOutroScene : public GameNisScene {
public:
    YUFOutroScene() : GameNisScene("YUF_Outro") {}
    void Play() override;
};

// The third level style's intro (50): clip set "ScareSim_Intro".
class ScareSimIntroScene : public GameNisScene {
public:
    ScareSimIntroScene() : GameNisScene("ScareSim_Intro") {}
    void Play() override;
};

// Its outro (51): clip set "ScareSim_Outro".
class ScareSimOutroScene : public GameNisScene {
public:
    ScareSimOutroScene() : GameNisScene("ScareSim_Outro") {}
    void Play() override;
};

// Activity 2's intro (52): clip set "IntroOutro".
class IntroA2Scene : public GameNisScene {
public:
    IntroA2Scene() : GameNisScene("IntroOutro") {}
    void Play() override;
};

// Activity 2's outro (53): clip set "IntroOutro".
class OutroA2Scene : public GameNisScene {
public:
    OutroA2Scene() : GameNisScene("IntroOutro") {}
    void Play() override;
};

// Activity 3's intro (54): clip set "IntroOutro".
class IntroA3Scene : public GameNisScene {
public:
    IntroA3Scene() : GameNisScene("IntroOutro") {}
    void Play() override;
};

// Activity 3's outro (55): clip set "IntroOutro".
class OutroA3Scene : public GameNisScene {
public:
    OutroA3Scene() : GameNisScene("IntroOutro") {}
    void Play() override;
};

}  // namespace game
