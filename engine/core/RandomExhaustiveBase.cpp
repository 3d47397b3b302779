/*
 * Storage for the shared flag; at false, every list may shuffle.
 */
#include "engine/core/RandomExhaustiveBase.h"

namespace ka {

bool RandomExhaustiveBase::ms_disableAllShuffling = false;

}  // namespace ka
