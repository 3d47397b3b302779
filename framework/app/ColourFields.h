// Conversions between 16.16 colour channels (0 .. 1.0) and the integer fields
// of packed pixels, shared by the canvas's pixel reads, writes and gallery image.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace kafw {

// floor(c x maximum / 65536) of a raw 16.16 channel; no clamping.
inline std::uint32_t ChannelToField(ka::Fixed channel, std::uint32_t maximum)
{
    return static_cast<std::uint32_t>((static_cast<std::int64_t>(channel.GetRaw()) * maximum) >> 16);
}

// floor(f x 65536 / maximum): a field at its maximum gives exactly 1.0.
inline ka::Fixed FieldToChannel(std::uint32_t field, std::uint32_t maximum)
{
    return ka::Fixed::FromRaw(static_cast<std::int32_t>((static_cast<std::uint64_t>(field) << 16) / maximum));
}

}  // namespace kafw
