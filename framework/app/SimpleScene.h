// A scene that only shows one window someone else owns, such as a menu: one
// view, set with SetView, returned for every index and never deleted here.
#pragma once

#include "engine/core/Scene.h"

#include <cstdint>

namespace kafw {

class SimpleScene : public ka::Scene {
    KA_DECLARE_TYPE_INFO()

    // No view until SetView.
    SimpleScene();
    ~SimpleScene() override;

    // The view is not owned; it must outlive the scene or be replaced.
    void SetView(ka::Window* view) { m_pView = view; }
    std::uint32_t GetNumViews() override;
    ka::Window* GetView(std::uint32_t index) override;

private:
    ka::Window* m_pView;
};

}  // namespace kafw
