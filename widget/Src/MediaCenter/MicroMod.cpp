/*
 * Defines the package descriptor base's virtual destructor out of line.
 */
#include "widget/Src/MediaCenter/MicroMod.h"

MicroMod::~MicroMod() = default;
