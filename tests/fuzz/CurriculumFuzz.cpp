// Curriculum content and the spelling store: the first part is the content
// file of both curriculum types, the second the player's "CYOData.bin". A
// spelling word list is built, words taken and spelled, a math-facts level
// list built and moved up and down.
#include "engine/core/PathRegistry.h"
#include "framework/app/CYO.h"
#include "framework/app/MathFactsCYO.h"
#include "platform/control/PlatformControl.h"
#include "tests/fuzz/FuzzDevice.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::Parts const parts = fuzz::Split(data, size);
    fuzz::Put("Curriculum/Cyo0.txt", parts.first);
    fuzz::Put("Curriculum/Cyo2.txt", parts.first);
    std::string const store = ka::PathRegistry::sm_pInstance->m_strLocalDataPath + "CYOData.bin";
    fuzz::Put(store.substr(PlatformControl::GetDeviceRoot().size() + 1), parts.second);
    std::remove((store + ".bak").c_str());  // a run's own store only
    {
        kafw::CYO words("SPELL-1", 7, 3);
        for (int i = 0; i < 7; ++i) {
            words.GetNextWordData();
            words.CurrWordSpelledCorrectly();
        }
        kafw::MathFactsCYO levels;
        levels.GetLevel();
        levels.GetCurrentValue();
        levels.LevelUp();
        levels.LevelDown();
        levels.SetMasteredUpTo(levels.GetMasteredUpTo() + 1);
        levels.LevelUp();
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    std::string const words = "ID=SPELL-1\nCompletion=2\nCount=3\nValue0=cat\nAudio0=cat.ogg\nStatus0=0\n"
                              "Value1=abcdefghijklmnopqrstu\nStatus1=1\nValue2=1.2\nStatus2=7\n";
    fuzz::Bytes const content(words.begin(), words.end());
    fuzz::Bytes store(3 * 128, 0);
    store[0] = 'c';
    store[15] = 'x';
    store[120] = 0xFF;
    std::string const levels = "ID=MATH\nCompletion=1\nCount=4\nValue0=1.1\nValue1=1\nValue2=\nValue3=9.9.9\n";
    return {fuzz::Join(content, store), fuzz::Join(content, fuzz::Bytes(383, 1)),
            fuzz::Join(fuzz::Bytes(levels.begin(), levels.end()), fuzz::Bytes())};
}
