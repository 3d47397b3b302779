/*
 * Checks that SimpleScene reports one view, returns whatever SetView gave it for any index, and
 * leaves that view alive once the scene is destroyed.
 */
#include "framework/app/SimpleScene.h"

#include "engine/graphics2d/Window.h"

#include <gtest/gtest.h>

namespace {

class TestView : public ka::Window {
public:
    void Draw() override {}
};

TEST(SimpleScene, ShowsOneViewItDoesNotOwn)
{
    TestView view;
    {
        kafw::SimpleScene scene;
        EXPECT_EQ(1u, scene.GetNumViews());
        EXPECT_EQ(nullptr, scene.GetView(0));
        scene.SetView(&view);
        EXPECT_EQ(&view, scene.GetView(0));
        // The index is ignored.
        EXPECT_EQ(&view, scene.GetView(3));
        EXPECT_EQ(&kafw::SimpleScene::typeInfo, scene.GetTypeInfo());
    }
    // The view outlives the scene: still usable here.
    view.Open();
    EXPECT_NE(0u, view.GetWindowState());
}

}  // namespace
