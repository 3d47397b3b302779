// Fixtures of the widget suites: a fresh device on the manual clock whose
// working directory is restored afterwards (the shell changes it), and a
// scene that logs what its state does to it.
#pragma once

#include "tests/support/TempDeviceRoot.h"
#include "widget/Src/BaseFramework/IScene.h"

#include <string>
#include <vector>

namespace widgettest {

class WidgetTest : public testsupport::DeviceTest {
protected:
    // The title holds the recorder's sound project (WritePavletSoundProject)
    // and layouts (CopyRecorderLayouts).
    void SetUp() override;
    void TearDown() override;
    // Working directory to the title, as the shell's Enter sets it.
    void EnterTitle();

private:
    std::string m_workingPath;
};

// <title>/res/Sound/Pavlet.soundproject with the cues the recorder plays,
// each a wave file that the title does not hold.
void WritePavletSoundProject(std::string const& titlePath);

// The recorder's layout files, copied from widget/res/UI/Page into <title>/res/UI/Page.
void CopyRecorderLayouts(std::string const& titlePath);

// The res/ folder of a staged package over <title>/res: what was there goes.
void CopyPackageResources(std::string const& package, std::string const& titlePath);

// The current working directory, symbolic links resolved.
std::string CurrentDirectory();
std::string RealPath(std::string const& path);

// Appends "<name>.<operation>" to a shared log for every call.
class LoggingScene : public IScene {
public:
    LoggingScene(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void EnterScene() override { Log("Enter"); }
    void SuspendScene() override { Log("Suspend"); }
    void ResumeScene() override { Log("Resume"); }
    void ExitScene() override { Log("Exit"); }
    void Update(float) override { Log("Update"); }
    void Render() override { Log("Render"); }

private:
    void Log(char const* what) { m_log.push_back(m_name + "." + what); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

}  // namespace widgettest

namespace widgettest {

// Standard output captured while it lives, split into lines.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    std::vector<std::string> Lines();

private:
    bool m_capturing;
};

// True when want appears in lines in this order (other lines may come between).
bool InOrder(std::vector<std::string> const& lines, std::vector<std::string> const& want);
int Count(std::vector<std::string> const& lines, std::string const& line);

}  // namespace widgettest
