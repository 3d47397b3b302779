// The platform's video player. The stand-in shows nothing: a play only keeps
// time on the platform clock, lasting as long as its audio file (an Ogg
// Vorbis file, its length read with libvorbisfile); a play whose audio cannot
// be read is over at once. Plays are logged for PlatformControl::GetVideoLog.
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>

class CVideoPlayback {
public:
    CVideoPlayback();
    // Ends a play still running.
    ~CVideoPlayback();
    CVideoPlayback(CVideoPlayback const&) = delete;
    CVideoPlayback& operator=(CVideoPlayback const&) = delete;

    // Plays videoPath with the sound of audioPath (the same path for the
    // video's own sound track), ending any play of this object first. True
    // once started, even when the play is over at once.
    bool Start(Glib::ustring const& videoPath, Glib::ustring const& audioPath);
    // True from Start until the play has run its length or was ended; a
    // paused play is still playing.
    bool IsVideoPlaying() const;
    // Holds the play where it is; it does not end by itself afterwards.
    void PauseVideo();
    // Ends the play and releases it.
    void End();

private:
    std::uint32_t m_uPlay;  // the logged play; 0 for none
};
