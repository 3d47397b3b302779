// A step that plays its own memory sound, its samples loaded when the step
// is built (see OwnSoundSeqItem).
#pragma once

#include "engine/sound/MemorySound.h"
#include "framework/app/OwnSoundSeqItem.h"

namespace kafw {

class PlayMemorySoundSeqItem : public OwnSoundSeqItem<ka::MemorySound> {
public:
    using OwnSoundSeqItem::OwnSoundSeqItem;
};

}  // namespace kafw
