/*
 * Forwards camera presence and capture control to AudioCapture, and keeps only the folder that
 * relative capture paths are joined to.
 */
#include "platform/CameraMPI.h"

#include "platform/internal/AudioCapture.h"

namespace Zendrak {
namespace Ostral {

CCameraMPI::CCameraMPI() = default;
CCameraMPI::~CCameraMPI() = default;

bool CCameraMPI::IsCameraPresent() const
{
    return AudioCapture::IsPresent();
}

tErrType CCameraMPI::SetCameraAudioPath(Glib::ustring const& path)
{
    std::string folder = path.raw();
    // Trailing slashes are stripped only for the root check, keeping one character so "/" stays
    // "/"; for example "a/b//" is checked as "a/b".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    if (!AudioCapture::IsInsideDeviceRoot(folder)) {
        return kErr;
    }
    m_audioPath = path;
    return kNoErr;
}

tAudCapHndl CCameraMPI::StartAudioCapture(Glib::ustring const& path, IEventListener*, std::uint32_t, std::uint32_t)
{
    std::string full = path.raw();
    if (!full.empty() && full[0] != '/' && !m_audioPath.empty()) {
        // The stored folder keeps any trailing slash, so a separator is added only when it lacks
        // one; absolute and empty paths pass through unchanged.
        full = m_audioPath.raw() + (m_audioPath.raw().back() == '/' ? "" : "/") + full;
    }
    return AudioCapture::Start(full);
}

bool CCameraMPI::PauseAudioCapture(tAudCapHndl handle)
{
    return AudioCapture::Pause(handle);
}

bool CCameraMPI::ResumeAudioCapture(tAudCapHndl handle)
{
    return AudioCapture::Resume(handle);
}

bool CCameraMPI::StopAudioCapture(tAudCapHndl handle)
{
    return AudioCapture::Stop(handle);
}

}  // namespace Ostral
}  // namespace Zendrak
