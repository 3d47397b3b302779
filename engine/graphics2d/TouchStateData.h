// The touch sample lives in the core, where the input service builds it.
#pragma once

#include "engine/core/TouchStateData.h"
