/*
 * These are Entity's Agent overrides. HandleAction keeps the run value, and enabling or disabling
 * calls the physics enlist and leave hooks, which do nothing here, so a subclass supplies the real
 * work.
 */
#include "engine/core/Entity.h"

namespace ka {

KA_DEFINE_TYPE_INFO(Entity, Agent);

Entity::Entity(ContextPool& pool) : Agent(pool) {}

Entity::~Entity() = default;

bool Entity::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyRun) {
        m_uRun = value;
        return true;
    }
    return Agent::HandleAction(key, value);
}

Animation* Entity::GetAnimation()
{
    return nullptr;
}

void Entity::PrePhysics() {}

void Entity::PostPhysics() {}

void Entity::AddToPhysicsEngine() {}

void Entity::RemoveFromPhysicsEngine() {}

void Entity::EnableImpl()
{
    AddToPhysicsEngine();
}

void Entity::DisableImpl()
{
    RemoveFromPhysicsEngine();
}

}  // namespace ka
