// The device's allocator switch, called once without arguments at the start
// of the game's Enter. What it does to allocation belongs to the platform; the
// stand-in changes no allocation and only counts its calls (read through the
// control interface).
#pragma once

void AllocOverideEnable();
