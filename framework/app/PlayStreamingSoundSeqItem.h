// A step that plays its own streamed sound (see OwnSoundSeqItem).
#pragma once

#include "engine/sound/StreamingSound.h"
#include "framework/app/OwnSoundSeqItem.h"

namespace kafw {

class PlayStreamingSoundSeqItem : public OwnSoundSeqItem<ka::StreamingSound> {
public:
    using OwnSoundSeqItem::OwnSoundSeqItem;
};

}  // namespace kafw
