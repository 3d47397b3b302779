/*
 * Holds one file-level table of creator functions, all null until filled; the setters write it and
 * the Create, Has and forwarding calls read it. An activity or menu id picks its entry by
 * subtracting the kind's first id, so menu 60 is entry 2 and activity 43 is entry 2.
 */
#include "game/shell/GameSceneCreators.h"

namespace game {

namespace {

struct Table {
    GameSceneCreators::LevelCreator level;
    GameSceneCreators::LevelFunction resetEnemies;
    GameSceneCreators::PageSetter setPage;
    GameSceneCreators::ActivityCreator activity[GameSceneCreators::kNumActivities];
    GameSceneCreators::MenuCreator menu[GameSceneCreators::kNumMenus];
};

Table s_Table = {};

bool IsActivityId(std::uint32_t id)
{
    // The id is first checked as at least 41, then taken as an unsigned offset, so ids below 41
    // never wrap into range.
    return id >= GameSceneCreators::kFirstActivityId &&
           id - GameSceneCreators::kFirstActivityId < GameSceneCreators::kNumActivities;
}

bool IsMenuId(std::uint32_t id)
{
    return id >= GameSceneCreators::kFirstMenuId && id - GameSceneCreators::kFirstMenuId < GameSceneCreators::kNumMenus;
}

}  // namespace

void GameSceneCreators::SetLevel(LevelCreator create, LevelFunction resetEnemies)
{
    s_Table.level = create;
    s_Table.resetEnemies = resetEnemies;
}

void GameSceneCreators::SetLevelSelectPage(PageSetter setPage)
{
    s_Table.setPage = setPage;
}

void GameSceneCreators::SetActivity(std::uint32_t id, ActivityCreator create)
{
    if (IsActivityId(id)) {
        s_Table.activity[id - kFirstActivityId] = create;
    }
}

void GameSceneCreators::SetMenu(std::uint32_t id, MenuCreator create)
{
    if (IsMenuId(id)) {
        s_Table.menu[id - kFirstMenuId] = create;
    }
}

void GameSceneCreators::Clear()
{
    // Assigning a value-initialized table sets every pointer back to null.
    s_Table = Table();
}

ka::Scene* GameSceneCreators::CreateLevel(std::uint32_t id, bool firstVisit)
{
    // All levels share one creator, which receives the id. 13 to 40 matches the level rows of the
    // scene tables.
    bool const level = id >= 13 && id <= 40;
    return level && s_Table.level != nullptr ? s_Table.level(id, firstVisit) : nullptr;
}

ka::Scene* GameSceneCreators::CreateActivity(std::uint32_t id, bool firstVisit)
{
    if (!IsActivityId(id) || s_Table.activity[id - kFirstActivityId] == nullptr) {
        return nullptr;
    }
    return s_Table.activity[id - kFirstActivityId](firstVisit);
}

kafw::Menu* GameSceneCreators::CreateMenu(std::uint32_t id, MenuArgs const& args)
{
    // HasMenu does the range and null checks, so the call below never runs through an empty entry.
    return HasMenu(id) ? s_Table.menu[id - kFirstMenuId](args) : nullptr;
}

bool GameSceneCreators::HasMenu(std::uint32_t id)
{
    return IsMenuId(id) && s_Table.menu[id - kFirstMenuId] != nullptr;
}

void GameSceneCreators::ResetEnemies(ka::Scene& level)
{
    if (s_Table.resetEnemies != nullptr) {
        s_Table.resetEnemies(level);
    }
}

void GameSceneCreators::SetLevelSelectPageTo(std::int32_t page)
{
    if (s_Table.setPage != nullptr) {
        s_Table.setPage(page);
    }
}

}  // namespace game
