// Test listener of sounds and of the sound player: keeps each event type and
// can run an action inside the event.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundPlayer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace soundtest {

class RecordingSoundListener : public ka::EventListener<ka::Sound>, public ka::EventListener<ka::SoundPlayer> {
public:
    void OnEventOccurred(ka::Sound*, ka::EventData const* data) override { Record(data); }
    void OnEventOccurred(ka::SoundPlayer*, ka::EventData const* data) override { Record(data); }

    std::vector<std::uint32_t> events;
    std::function<void()> onEvent;

private:
    void Record(ka::EventData const* data)
    {
        events.push_back(data->m_uType);
        if (onEvent) {
            onEvent();
        }
    }
};

}  // namespace soundtest
