/*
 * sm_pInstance starts null and is never assigned in this file; Update on an empty list returns
 * without calling HandleCommand.
 */
#include "framework/app/CommandManager.h"

namespace kafw {

CommandManager* CommandManager::sm_pInstance = nullptr;

void CommandManager::Update(std::uint32_t)
{
    if (m_Commands.empty()) {
        return;
    }
    std::uint32_t const command = m_Commands.front();
    m_Commands.pop_front();
    HandleCommand(command);
}

void CommandManager::Run(std::uint32_t command) { m_Commands.push_back(command); }

bool CommandManager::HandleCommand(std::uint32_t) { return false; }

}  // namespace kafw
