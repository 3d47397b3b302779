// Base of engine classes that own resources (agents, controllers, windows,
// animations, hulls, backup files): deleted through its virtual destructor and
// never copied or assigned.
#pragma once

namespace ka {

class NoCopy {
public:
    NoCopy() = default;
    virtual ~NoCopy() = default;
    NoCopy(NoCopy const&) = delete;
    NoCopy& operator=(NoCopy const&) = delete;
};

}  // namespace ka
