// Empty base of movers that follow another character.
#pragma once

namespace kafw {

class FollowMoveHelper {
public:
    virtual ~FollowMoveHelper();
    // Nothing here.
    virtual void Process();
};

}  // namespace kafw
