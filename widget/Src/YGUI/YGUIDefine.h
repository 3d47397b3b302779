// Types shared by the GUI toolkit: explicit resource lifetime, the messages a
// page is offered, what it reports to its observer, and 4.12 fixed point.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// Resources acquired and released apart from construction and destruction.
class IManagerResourceManually {
public:
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;

protected:
    ~IManagerResourceManually() = default;
};

template <typename T>
class HeapVector : public std::vector<T> {};

template <typename T>
class HeapList : public std::list<T> {};

// The screen orientation a page is shown in and a layer draws in.
enum EOrientationStatus {
    EOS_Landscape = 0,
    EOS_Portrait = 1,
    EOS_LandscapeTurned = 2,
    EOS_PortraitTurned = 3,
};

enum EYGUIMessageType {
    EMT_KeyDown = 2,
    EMT_KeyUp = 3,
    EMT_StylusDown = 4,
    EMT_StylusUp = 5,
    EMT_StylusMove = 6,
    EMT_StylusHold = 7,
};

struct YGUIMessage {
    int mChannel = 0;
    int mType = -1;
    int mKey = -1;
    int mX = 0;
    int mY = 0;
};

enum ENotifyEventType {
    ENET_Message = 0,
    ENET_AnimeFinish = 1,
    ENET_FocusOn = 2,
    ENET_FocusOff = 3,
};

class YGUIEventObserver {
public:
    virtual void NotifyEventYGUI(ENotifyEventType type, void* first, void* second) = 0;

protected:
    ~YGUIEventObserver() = default;
};

namespace yguifx {

static_assert((-1 >> 1) == -1, "4.12 arithmetic needs arithmetic right shifts");

constexpr std::int32_t kOne = 4096;

// Results of Mul are kept within this bound, so sums of a few of them stay
// defined whatever scales and sizes a layout file holds.
constexpr std::int64_t kMulLimit = std::int64_t(1) << 48;

// (a x b) in 4.12, rounded half up; negative values floor.
inline std::int64_t Mul(std::int64_t a, std::int64_t b)
{
    __extension__ typedef __int128 Wide;
    Wide const product = (static_cast<Wide>(a) * b + 2048) >> 12;
    if (product > kMulLimit) {
        return kMulLimit;
    }
    return product < -kMulLimit ? -kMulLimit : static_cast<std::int64_t>(product);
}

// A decimal as 4.12: value x 4096 in float, then +-0.5 in double, truncated.
std::int32_t FromDecimal(double value);

}  // namespace yguifx
