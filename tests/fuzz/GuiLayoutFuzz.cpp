// GUI layout files: a page read from the input, then updated, played, offered
// touches and keys, and drawn.
#include "tests/fuzz/FuzzDevice.h"
#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/YGUI/YGUIGrid.h"

#include <rapidxml.hpp>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    // The input becomes the page file, and the returned full path is what the grid loads.
    std::string const path = fuzz::Put("res/UI/Page/fuzz.xml", data, size);
    YGUIGrid grid(nullptr);
    // Only rapidxml parse errors end the input quietly, after Destroy; any other exception leaves
    // the function.
    try {
        grid.LoadFromXml(path);
    } catch (rapidxml::parse_error const&) {
        grid.Destroy();
        return 0;
    }
    CanvasLayer canvas;
    canvas.Initialize(0, 0, 32, 32);
    // Each name is played, including an empty one, and each is followed by four updates of 0.0333
    // seconds.
    for (char const* name : {"in", "loop", "", "out"}) {
        grid.PlayAnime(name);
        for (int i = 0; i < 4; ++i) {
            grid.Update(0.0333f);
        }
    }
    grid.FocusOnControlById(-1);
    // For each of four message types, keys -1 to 4 are sent at x = 10 * key + 10, so key -1 lands
    // at x 0 and key 4 at x 50.
    for (int type : {2, 4, 7, 5}) {
        for (int key : {-1, 0, 1, 2, 3, 4}) {
            YGUIMessage message;
            message.mType = type;
            message.mKey = key;
            message.mX = 10 * key + 10;
            message.mY = 10;
            grid.DealMessage(message);
        }
    }
    grid.Render(canvas, EOS_Landscape);
    grid.Destroy();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    // The last seed holds coordinates past the int range and a negative width.
    return fuzz::TextSeeds({
        "<Page Width='480' Height='272' AnimSetNum='1'><AnimationSet Name='in' KeyFrameNum='2'>"
        "<KeyFrame Time='0' ScaleX='0.5'/><KeyFrame Time='0.1' ScaleX='1'/></AnimationSet>"
        "<ImageButton Id='0' x='5' y='5' Width='20' Height='10' NavRight='1' FocusAnimation='f' AnimSetNum='2'>"
        "<AnimationSet Name='f' KeyFrameNum='1'><KeyFrame Opacity='0.5' x='3'/></AnimationSet>"
        "<AnimationSet Name='loop' KeyFrameNum='3'><KeyFrame/><KeyFrame Time='0.05' ScaleY='2'/>"
        "<KeyFrame Time='0.02'/></AnimationSet></ImageButton>"
        "<Image Id='1' Width='8' Height='8' Role='2'/><Label Content='a&amp;b'/><TextButton/></Page>",
        "<Page><Image AnimSetNum='3'>x</Image></Page>",
        "<Page x='-5' y='99999999999'><Label x='2147483647' Width='-1'/></Page>",
    });
}
