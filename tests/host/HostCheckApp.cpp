// A tiny deliverable for checking the host: each frame clears to a known
// colour, draws a known quad and presents it; it logs its calls and pushes or
// pops applications when its parameters ask.
#include "platform/AppManager.h"
#include "platform/DisplayMPI.h"
#include "platform/KernelMPI.h"
#include "platform/OstralOpenGLConfig.h"
#include "tests/host/HostCheckParams.h"

#include <GLES/gl.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Frames of 50 ms, paced by the application itself as the game does.
const std::uint32_t kFrameMsecs = 50;

// Converts to GL 16.16 fixed point, so 480 becomes 480 × 65536.
GLfixed ToFixed(int value)
{
    return static_cast<GLfixed>(value * 65536);
}

// Any non-zero channel becomes full intensity 1.0 (0x10000), so 128 draws the same as 255. This is
// why the parameters take 0 or 255 for each channel.
GLfixed ColourToFixed(std::uint8_t value)
{
    return value == 0 ? 0 : 0x10000;
}

// Each lifecycle call is logged in the order it happens: Create from the constructor, then Enter,
// one Update per frame, Exit, and Destroy from the destructor.
class HostCheckApp : public CAppInterface {
public:
    explicit HostCheckApp(HostCheckParams const& params) : m_params(params), m_uUpdates(0), m_uLastFrameMs(0)
    {
        Log("Create");
    }
    ~HostCheckApp() override { Log("Destroy"); }

    void Enter() override
    {
        Log("Enter");
        m_pConfig.reset(new OstralOpenGLConfig(2, 14));
        // A swap interval of 1 ties each eglSwapBuffers to one display refresh.
        eglSwapInterval(m_pConfig->eglDisplay, 1);
        Zendrak::Ostral::CDisplayMPI display;
        Zendrak::Ostral::tDisplayScreenStats const* stats = display.GetScreenStats(0);
        // Draw sizes the viewport and the quad from these, so the picture follows whichever screen
        // the host reports.
        m_iWidth = stats->width;
        m_iHeight = stats->height;
        // Seeds the frame start, so the first Throttle measures from Enter.
        m_uLastFrameMs = m_kernel.GetElapsedTimeAsMSecs();
    }

    void Update() override
    {
        ++m_uUpdates;
        Log("Update" + std::to_string(m_uUpdates));
        // The calendar as the device answers it, for the host's clock tests.
        std::fprintf(stderr, "HostCheck calendar %u %lld\n", static_cast<unsigned>(m_uUpdates),
                     static_cast<long long>(std::time(nullptr)));
        // Drawing and presenting come before any push or pop, so the frame that switches
        // applications is still shown.
        Draw();
        if (m_params.pushOnUpdate == m_uUpdates && m_params.pPushParams != nullptr) {
            // Lives only until PushApp returns, as a caller's text parameter does.
            HostCheckParams pushed = *m_params.pPushParams;
            CAppManager::Instance()->PushApp(m_params.pushPath, &pushed);
        }
        // Uses >= rather than ==, so PopApp is called again on every later Update until the
        // application leaves.
        if (m_params.popOnUpdate != 0 && m_uUpdates >= m_params.popOnUpdate) {
            CAppManager::Instance()->PopApp();
        }
        // Runs last, so the time spent pushing or popping counts toward the 50 ms frame.
        Throttle();
    }

    void Exit() override
    {
        Log("Exit" + std::to_string(CAppManager::Instance()->GetExitReason()));
        // Releases the GL configuration on Exit, before the application is destroyed.
        m_pConfig.reset();
    }

    void Suspend() override { Log("Suspend"); }
    void Resume() override { Log("Resume"); }

private:
    void Log(std::string const& call)
    {
        if (m_params.pLog != nullptr) {
            m_params.pLog->push_back(m_params.name + "." + call);
        }
    }

    void Draw()
    {
        glViewport(0, 0, m_iWidth, m_iHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is the height and top is 0, so y grows downward from the top-left, matching
        // screen pixels.
        glOrthox(0, ToFixed(m_iWidth), ToFixed(m_iHeight), 0, ToFixed(-1), ToFixed(1));
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glClearColorx(ColourToFixed(m_params.clearRed), ColourToFixed(m_params.clearGreen),
                      ColourToFixed(m_params.clearBlue), 0x10000);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // On 480 x 272 the quad spans x 120 to 240 and y 68 to 136.
        GLfixed const left = ToFixed(m_iWidth / 4);
        GLfixed const right = ToFixed(m_iWidth / 2);
        GLfixed const top = ToFixed(m_iHeight / 4);
        GLfixed const bottom = ToFixed(m_iHeight / 2);
        // Vertices are ordered top-left, top-right, bottom-left, bottom-right, so a 4-vertex
        // triangle strip covers the rectangle with two triangles.
        GLfixed const quad[] = {left, top, right, top, left, bottom, right, bottom};
        glColor4x(ColourToFixed(kHostCheckQuadRgba[0]), ColourToFixed(kHostCheckQuadRgba[1]),
                  ColourToFixed(kHostCheckQuadRgba[2]), 0x10000);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FIXED, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableClientState(GL_VERTEX_ARRAY);

        eglSwapBuffers(m_pConfig->eglDisplay, m_pConfig->eglSurface);
    }

    void Throttle()
    {
        // Unsigned subtraction still gives the true elapsed time across a clock wrap. For example,
        // 12 ms spent means a sleep of 38.
        std::uint32_t const spent = m_kernel.GetElapsedTimeAsMSecs() - m_uLastFrameMs;
        if (spent < kFrameMsecs) {
            m_kernel.TaskSleep(kFrameMsecs - spent);
        }
        // Read after the sleep, so an oversleep moves the next frame's start later instead of
        // shortening that frame.
        m_uLastFrameMs = m_kernel.GetElapsedTimeAsMSecs();
    }

    HostCheckParams const m_params;
    std::uint32_t m_uUpdates;
    Zendrak::Ostral::CKernelMPI m_kernel;
    std::uint32_t m_uLastFrameMs;
    std::unique_ptr<OstralOpenGLConfig> m_pConfig;
    int m_iWidth = 0;
    int m_iHeight = 0;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* pParam)
{
    // Without a parameter pointer, the defaults apply: no log, no push or pop, and a blue
    // background.
    HostCheckParams const params = pParam != nullptr ? *static_cast<HostCheckParams*>(pParam) : HostCheckParams();
    if (params.returnNull) {
        return boost::shared_ptr<CAppInterface>();
    }
    return boost::shared_ptr<CAppInterface>(new HostCheckApp(params));
}
