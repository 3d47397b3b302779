// A first-in, first-out queue of numeric commands run one per update through
// an overridable handler. A command leaves the queue before its handler runs,
// so a handler may queue more (even itself) for later updates.
#pragma once

#include <cstdint>
#include <list>

namespace kafw {

class CommandManager {
public:
    CommandManager() = default;
    // Pending commands are dropped unhandled.
    virtual ~CommandManager() = default;
    CommandManager(CommandManager const&) = delete;
    CommandManager& operator=(CommandManager const&) = delete;

    // Hands the oldest pending command, if any, to HandleCommand.
    virtual void Update(std::uint32_t elapsedMs);
    virtual void Run(std::uint32_t command);
    // The framework's handler does nothing; its result is not used.
    virtual bool HandleCommand(std::uint32_t command);

    static CommandManager* sm_pInstance;

protected:
    std::list<std::uint32_t> m_Commands;
};

}  // namespace kafw
