/*
 * Holds only the question manager's destructor, defaulted out of line.
 */
#include "game/stealth/A1QuestionManager.h"

namespace game {

A1QuestionManager::~A1QuestionManager() = default;

}  // namespace game
