// The sample package generator's description file: parsed and checked.
#include "tests/fuzz/FuzzDevice.h"
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include <string>

// Unlike the other targets here, this one never calls fuzz::Prepare or writes a file: the bytes go
// straight to the parser as one string, embedded nul bytes included.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // ParseDescription reports its problems through this vector, which starts empty on every run.
    std::vector<std::string> errors;
    package::Description const description =
        package::ParseDescription(std::string(reinterpret_cast<char const*>(data), size), errors);
    // CheckDescription is reached only when parsing produced no errors, so it is exercised only on
    // inputs the parser accepts.
    if (errors.empty()) {
        package::CheckDescription(description);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    // The seeds cover font, anim, level, texture, wav, ogg, element, path and wall lines, with
    // options such as size=, seq=, point=, rect=, mark=, call= and attr=, hex-style names,
    // negative numbers and a trailing # comment.
    return fuzz::TextSeeds({
        "font Debug 7\nanim YesButton button size=96x40 colour=3C8C3C\n"
        "anim RewardPopUp card seq=Badge:12:wait point=BadgeText:120,130 rect=Box:0,0,10,10\n",
        "anim A strip size=64x32 seq=Achieved:3\nlevel L 2x2 colour=102030\ntexture T 8x8\n"
        "wav S Memory 200 440\nogg O . 150   # comment\n",
        "anim B button rect=Hotspot0:-40,-40,20,20\nanim B card seq=X:1:loop:wait\n",
        "anim H hud size=48x40 seq=Back:1 seq=0x22a6c07b_Spitball:2 at=Back:32,28\n"
        "level L 15x9 player=100,210\nelement L automatic LevelDoor 440,40 attr=exit:True attr=light:-1\n"
        "element L global GraphPoint 1,2 name=P style=Library\nwall L 40,40,160,90\n",
        "anim M strip size=44x44 seq=Idle:4 seq=Questions:2 mark=Pink:Idle:1,3 mark=Fur:Questions:0\n",
        "level L 15x9\npath L 200,30 260,30 260,30\nelement L global Enemy 200,130 attr=0x143d743f:1\n"
        "anim P card seq=Up:6:wait seq=GVBR041:8:wait call=0x0451252c:GVBR041:1:GVBR041 call=K:Up:9:V\n",
    });
}
