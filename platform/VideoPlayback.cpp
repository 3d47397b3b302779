/*
 * Drives one logged video play at a time through VideoLog, with the handle in m_uPlay and 0
 * meaning none. Start ends any earlier play and reads the audio file's length in milliseconds,
 * using 0 when the file cannot be read. It then starts a play of that length. End and the
 * destructor release the play.
 */
#include "platform/VideoPlayback.h"

#include "platform/internal/AudioOutput.h"
#include "platform/internal/VideoLog.h"

CVideoPlayback::CVideoPlayback() : m_uPlay(0) {}

CVideoPlayback::~CVideoPlayback()
{
    End();
}

bool CVideoPlayback::Start(Glib::ustring const& videoPath, Glib::ustring const& audioPath)
{
    End();
    std::uint32_t length = 0;
    if (!Zendrak::Ostral::OggLengthMsecs(audioPath.raw(), length)) {
        length = 0;
    }
    m_uPlay = VideoLog::Start(videoPath.raw(), audioPath.raw(), length);
    return true;
}

bool CVideoPlayback::IsVideoPlaying() const
{
    return m_uPlay != 0 && VideoLog::IsPlaying(m_uPlay);
}

void CVideoPlayback::PauseVideo()
{
    if (m_uPlay != 0) {
        VideoLog::Pause(m_uPlay);
    }
}

void CVideoPlayback::End()
{
    if (m_uPlay != 0) {
        VideoLog::End(m_uPlay);
        m_uPlay = 0;
    }
}
