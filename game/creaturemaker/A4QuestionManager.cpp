/*
 * Waiting for an answer records activity 43's tutorial as played when a save game exists; hints go
 * unchanged to the game's manager.
 */
#include "game/creaturemaker/A4QuestionManager.h"

#include "game/shell/GameSaveGame.h"

namespace game {

A4QuestionManager::~A4QuestionManager() {}

void A4QuestionManager::WaitForAnswer()
{
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(static_cast<int>(GetActivityId()), true);
    }
}

void A4QuestionManager::PlayHint()
{
    GameQuestionManager::PlayHint();
}

}  // namespace game
