// What the level-file targets share: the device, screen 0 (backgrounds are
// sized for it) and the style manager, each made once.
#pragma once

#include "engine/graphics2d/ScreenManager.h"
#include "framework/level/StyleManager.h"
#include "tests/fuzz/FuzzDevice.h"

namespace fuzz {

inline void PrepareLevel()
{
    Prepare();
    if (ka::ScreenManager::Get() == nullptr) {
        ka::ScreenManager::Create();
        ka::ScreenManager::Get()->SetActiveScreen(0);
    }
    if (kafw::StyleManager::sm_pInstance == nullptr) {
        kafw::StyleManager::Create();
    }
}

}  // namespace fuzz
