// How two collision pools treat the pairs of their hulls.
#pragma once

namespace ka {

struct InteractionType {
    enum eInteractionType {
        None = 0,              // the pair is never tested
        Resolve = 1,           // collision response only
        Notify = 2,            // notifiers only
        ResolveAndNotify = 3,  // response, then notifiers
        ShapeTest = 4,         // a shape test's raw result: not an interaction of pools
    };
};

}  // namespace ka
