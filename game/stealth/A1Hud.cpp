#include "game/stealth/A1Hud.h"

namespace game {

A1Hud* A1Hud::sm_pInstance = nullptr;

A1Hud* A1Hud::Create(ka::ContextPool* pool, ka::TileAnimData* hudData, bool hideButtons)
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new A1Hud(pool, hudData, hideButtons);
    }
    return sm_pInstance;
}

void A1Hud::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

A1Hud::A1Hud(ka::ContextPool* pool, ka::TileAnimData*, bool)
    : m_pContextPool(pool), m_pHintButton(nullptr), m_pBackButton(nullptr), m_pPauseButton(nullptr),
      m_pBellBeltIcon(nullptr), m_pSpitballIcon(nullptr), m_pDialogBox(nullptr), m_bPaused(false)
{
}

A1Hud::~A1Hud() = default;

void A1Hud::StylusDown(ka::Vector2) {}

void A1Hud::StylusUp(ka::Vector2) {}

void A1Hud::Pause()
{
    m_bPaused = true;
}

void A1Hud::Resume()
{
    m_bPaused = false;
}

void A1Hud::Update(std::uint32_t) {}

}  // namespace game
