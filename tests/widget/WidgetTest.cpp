#include "tests/widget/WidgetTest.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace widgettest {

void WidgetTest::SetUp()
{
    m_workingPath = CurrentDirectory();
    DeviceTest::SetUp();
}

void WidgetTest::TearDown()
{
    if (!m_workingPath.empty() && ::chdir(m_workingPath.c_str()) != 0) {
        ADD_FAILURE() << "cannot restore the working directory " << m_workingPath;
    }
    DeviceTest::TearDown();
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX] = {};
    return ::getcwd(buffer, sizeof buffer) != nullptr ? RealPath(buffer) : std::string();
}

std::string RealPath(std::string const& path)
{
    char buffer[PATH_MAX] = {};
    return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

}  // namespace widgettest

namespace widgettest {

StdoutCapture::StdoutCapture() : m_capturing(true)
{
    testing::internal::CaptureStdout();
}

StdoutCapture::~StdoutCapture()
{
    if (m_capturing) {
        testing::internal::GetCapturedStdout();
    }
}

std::vector<std::string> StdoutCapture::Lines()
{
    std::vector<std::string> lines;
    if (!m_capturing) {
        return lines;
    }
    m_capturing = false;
    std::string const text = testing::internal::GetCapturedStdout();
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool InOrder(std::vector<std::string> const& lines, std::vector<std::string> const& want)
{
    std::size_t next = 0;
    for (std::string const& line : lines) {
        if (next < want.size() && line == want[next]) {
            ++next;
        }
    }
    return next == want.size();
}

int Count(std::vector<std::string> const& lines, std::string const& line)
{
    int count = 0;
    for (std::string const& each : lines) {
        count += each == line ? 1 : 0;
    }
    return count;
}

}  // namespace widgettest
