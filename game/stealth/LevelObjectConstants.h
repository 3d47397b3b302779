// Name hashes that several level objects of a stealth level share.
#pragma once

#include <cstdint>

namespace game {

constexpr std::uint32_t kOriginPoint = 0xc870cfcdu;           // "Origin", the registration point
constexpr std::uint32_t kKeyOrientation = 0xfce0948du;        // orientation attribute
constexpr std::uint32_t kOrientationRight = 0x0e063143u;      // "Right"
constexpr std::uint32_t kOrientationLeft = 0x7c887790u;       // "Left"
constexpr std::uint32_t kOrientationDown = 0x7c84413du;       // "Down"
constexpr std::uint32_t kOrientationUp = 0x005975aau;         // "Up"
constexpr std::uint32_t kOrientationDownRight = 0x22a6c07bu;
constexpr std::uint32_t kOrientationDownLeft = 0xbb37ffc8u;
constexpr std::uint32_t kOrientationUpLeft = 0xd63ba2b5u;
constexpr std::uint32_t kOrientationUpRight = 0x9e1ec108u;
constexpr std::uint32_t kKeyPatrolPath = 0x143d743fu;         // index of a level path (enemy, pig, train)
constexpr std::uint32_t kEventActivated = 0xc20a377au;        // "Activated": a prop made its noise
constexpr std::uint32_t kKeyType = 0x7c9ebd07u;               // "type" (noise toys, lamps)
constexpr std::uint32_t kPoolTrigger = 0x576deff9u;           // "Trigger"

}  // namespace game
