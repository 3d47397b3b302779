// The class of a sound: which of the sound manager's global limits counts it.
#pragma once

namespace ka {
namespace SoundClass {

enum eSoundClasses {
    Memory = 0,     // samples held in memory
    Streaming = 1,  // streamed from a file by the platform
};

}  // namespace SoundClass
}  // namespace ka
