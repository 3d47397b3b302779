// A scene's record of its top-level agent set, reached through its context pool.
#pragma once

namespace ka {

class AgentEngine;

// Owned by the scene; the engine is the scene's and is not owned by the record.
struct AgentContext {
    AgentEngine* m_pEngine;
};

}  // namespace ka
