/*
 * Drives host::AppStack with the host-check library, which appends "name.Call" entries to m_log
 * and pushes, pops or clears green on chosen updates as its HostCheckParams say. RunFrame runs
 * Update and then CarryOutRequests, so a push or pop asked for in an update takes effect after it.
 * The tests compare the lifecycle order (Create, Enter, Suspend, Resume, Exit, Destroy), the stack
 * depth, the presented frame's green, the refusal reasons and the system title path while a widget
 * is in front.
 */
#include "host/AppStack.h"
#include "platform/AppManager.h"
#include "platform/SystemData.h"
#include "platform/control/PlatformControl.h"
#include "tests/host/HostCheckParams.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class AppStack : public testsupport::DeviceTest {
protected:
    // pLog points at this fixture's m_log, so every app started from these params writes to the
    // one shared log.
    HostCheckParams Params(std::string const& name)
    {
        HostCheckParams params;
        params.name = name;
        params.pLog = &m_log;
        return params;
    }

    // An application that pushes the library at path, with the child's
    // parameters, on its Update number `onUpdate`.
    HostCheckParams Pusher(std::string const& name, std::uint32_t onUpdate, std::string const& path,
                           HostCheckParams const& child)
    {
        // pPushParams points at the caller's child params, so the child object has to stay alive
        // until the push happens.
        HostCheckParams params = Params(name);
        params.pushOnUpdate = onUpdate;
        params.pushPath = path;
        params.pPushParams = &child;
        return params;
    }

    // The green of the bottom-left pixel of the last presented frame (outside the quad).
    std::uint8_t LastFrameGreen() const
    {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        // With no frame presented yet, the result is 0.
        if (!PlatformControl::GetLastFrame(rgba, width, height)) {
            return 0;
        }
        // The bottom row starts at pixel (height - 1) * width; each pixel has 4 bytes, and +1
        // picks green. For a 4 x 2 frame: (1 * 4) * 4 + 1 = 17.
        return rgba[(static_cast<std::size_t>(height - 1) * width) * 4 + 1];
    }

    void RunFrame(host::AppStack& apps)
    {
        // Update first, so requests made during this frame are carried out in the same RunFrame.
        apps.Update();
        apps.CarryOutRequests();
    }

    Log m_log;
};

TEST_F(AppStack, PushedAppRunsOnTopUntilItPopsThenTheOneBelowResumes)
{
    HostCheckParams child = Params("B");
    // B pops on its second update and clears to green 255, which tells its frames apart from A's.
    child.popOnUpdate = 2;
    child.clearGreen = 255;
    HostCheckParams parent = Pusher("A", 2, KA_HOSTCHECK_PATH, child);

    host::AppStack apps;
    std::string error;
    ASSERT_TRUE(apps.Start(KA_HOSTCHECK_PATH, &parent, error)) << error;
    RunFrame(apps);
    RunFrame(apps);  // A pushes B: B is made now, entered after A is suspended
    // The log below shows B created before A is suspended and entered only after.
    EXPECT_EQ(2u, apps.Depth());
    RunFrame(apps);
    EXPECT_EQ(255, LastFrameGreen()) << "B's frames are presented";
    // A pop logs Exit0, while the Shutdown of a still-running app logs Exit1.
    RunFrame(apps);  // B pops itself
    EXPECT_EQ(1u, apps.Depth());
    RunFrame(apps);
    EXPECT_EQ(0, LastFrameGreen()) << "A draws into its own context again";
    apps.Shutdown();
    EXPECT_TRUE(apps.IsEmpty());

    // B's name reached it through a parameter that lived only during PushApp.
    Log const expected = {"A.Create", "A.Enter",   "A.Update1", "A.Update2", "B.Create",  "A.Suspend",
                          "B.Enter",  "B.Update1", "B.Update2", "B.Exit0",   "B.Destroy", "A.Resume",
                          "A.Update3", "A.Exit1",  "A.Destroy"};
    EXPECT_EQ(expected, m_log);
}

TEST_F(AppStack, BottomAppPoppingItselfEndsTheRun)
{
    HostCheckParams only = Params("A");
    // A pop from the bottom of the stack empties it.
    only.popOnUpdate = 1;
    host::AppStack apps;
    std::string error;
    ASSERT_TRUE(apps.Start(KA_HOSTCHECK_PATH, &only, error)) << error;
    RunFrame(apps);
    EXPECT_TRUE(apps.IsEmpty());
    EXPECT_EQ((Log{"A.Create", "A.Enter", "A.Update1", "A.Exit0", "A.Destroy"}), m_log);
}

TEST_F(AppStack, ShutdownExitsEveryAppFrontFirstAsClosed)
{
    HostCheckParams child = Params("B");
    HostCheckParams parent = Pusher("A", 1, KA_HOSTCHECK_PATH, child);
    host::AppStack apps;
    std::string error;
    ASSERT_TRUE(apps.Start(KA_HOSTCHECK_PATH, &parent, error)) << error;
    RunFrame(apps);
    ASSERT_EQ(2u, apps.Depth());
    // Clearing the log leaves only the Shutdown calls, which run front first: B before A.
    m_log.clear();
    apps.Shutdown();
    EXPECT_EQ((Log{"B.Exit1", "B.Destroy", "A.Exit1", "A.Destroy"}), m_log);
}

TEST_F(AppStack, PushOfALibraryThatCannotLoadLeavesTheCallerRunning)
{
    HostCheckParams child = Params("B");
    // The pushed library does not exist, so the push fails; A keeps running, and B never logs
    // anything.
    HostCheckParams parent = Pusher("A", 1, m_device.Root() + "/Widgets/libAbsent.so", child);
    host::AppStack apps;
    std::string error;
    ASSERT_TRUE(apps.Start(KA_HOSTCHECK_PATH, &parent, error)) << error;
    RunFrame(apps);
    RunFrame(apps);
    EXPECT_EQ(1u, apps.Depth());
    EXPECT_EQ((Log{"A.Create", "A.Enter", "A.Update1", "A.Update2"}), m_log);
}

TEST_F(AppStack, RefusesWhatIsNotAnApplicationSayingWhy)
{
    HostCheckParams returnsNull = Params("N");
    returnsNull.returnNull = true;
    struct Case {
        std::string path;
        void* pParam;
        char const* reasonPart;
    };
    // Each case names a reason fragment that must appear in the error text, and each failed Start
    // leaves the stack empty.
    Case const cases[] = {
        {KA_NOCREATEAPP_PATH, nullptr, "exports no CreateApp"},
        {m_device.Root() + "/libAbsent.so", nullptr, "cannot load"},
        {KA_HOSTCHECK_PATH, &returnsNull, "returned no application"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        host::AppStack apps;
        std::string error;
        EXPECT_FALSE(apps.Start(c.path, c.pParam, error));
        EXPECT_NE(std::string::npos, error.find(c.reasonPart)) << error;
        EXPECT_TRUE(apps.IsEmpty());
    }
}

// Records the title path on each of its calls.
TEST_F(AppStack, AWidgetFromTheWidgetsFolderHasThatFolderAsItsTitleWhileInFront)
{
    std::string const widgetFolder = m_device.Root() + "/Widgets/Check";
    std::string const widget = widgetFolder + "/libCheck.so";
    ASSERT_TRUE(testsupport::MakeFolders(widgetFolder));
    std::error_code error;
    // A copy of the check library inside Widgets/Check makes it load as a widget from that folder.
    std::filesystem::copy_file(KA_HOSTCHECK_PATH, widget, error);
    ASSERT_FALSE(error) << error.message();

    HostCheckParams child = Params("W");
    child.popOnUpdate = 1;
    HostCheckParams parent = Pusher("A", 1, widget, child);
    host::AppStack apps;
    std::string reason;
    ASSERT_TRUE(apps.Start(KA_HOSTCHECK_PATH, &parent, reason)) << reason;
    auto title = [] { return CSystemData::Instance()->GetCurrentTitlePath().raw(); };
    EXPECT_EQ(m_device.TitlePath(), title());
    RunFrame(apps);  // A pushes the widget
    ASSERT_EQ(2u, apps.Depth());
    // While the widget is in front, the title path is its canonical folder; after it pops, A's
    // title path comes back.
    EXPECT_EQ(std::filesystem::canonical(widgetFolder).string(), title());
    RunFrame(apps);  // the widget pops itself
    EXPECT_EQ(1u, apps.Depth());
    EXPECT_EQ(m_device.TitlePath(), title());
    apps.Shutdown();

    // Started from there, too.
    HostCheckParams only = Params("W");
    // Starting the widget directly also sets its folder as the title, and Shutdown restores the
    // device's title path.
    ASSERT_TRUE(apps.Start(widget, &only, reason)) << reason;
    EXPECT_EQ(std::filesystem::canonical(widgetFolder).string(), title());
    apps.Shutdown();
    EXPECT_EQ(m_device.TitlePath(), title());
}

}  // namespace
