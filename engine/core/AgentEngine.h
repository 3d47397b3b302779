// A scene's top-level agent set, reached through its agent context: a
// container without owner that destroys its agents when it goes.
#pragma once

#include "engine/core/AgentContainer.h"

namespace ka {

// Adding, removing and destroying are the container's own requests.
class AgentEngine : public AgentContainer {
public:
    // No owner, room for 10 agents in each list.
    AgentEngine();
    // DestroyAllAgents first.
    ~AgentEngine() override;

    bool ContainsAgent(Agent* agent) override;

    // PrepareForUnload of every agent in order.
    void PrepareForUnload();
    // Prints nothing in this build.
    void OutputDebugInformation();
};

}  // namespace ka
