// The one sound player: starts memory and streamed sounds on the platform's
// audio service, forwards per-sound operations by the platform's id (0 = no
// sound) and hands finished notices to each sound's listener on the main
// loop. The title creates, initialises, shuts down and destroys it.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/NoCopy.h"
#include "engine/sound/SoundPlayer_pf.h"

namespace ka {

class SoundPlayer : public SoundPlayer_pf, public EventSource<SoundPlayer>, public NoCopy {
public:
    static SoundPlayer* m_pSoundPlayer;  // null when none exists

    // Replaces any existing player; the arguments have no effect.
    static void Create(int, bool);
    static void Destroy();

    ~SoundPlayer() override;

private:
    SoundPlayer();
};

}  // namespace ka
