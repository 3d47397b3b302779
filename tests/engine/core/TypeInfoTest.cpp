/*
 * Tests the macro-built type records: each class gets a static typeInfo holding its name, the hash
 * of that name and a pointer to its base's record, ending at RTTIBase, whose hash is zero and
 * whose parent is null. GetTypeInfo returns the record of an object's dynamic class.
 * dynamic_downcast follows the base links from that record and returns the object's address as the
 * target type, or null when the target is not on the chain. Local classes mirror the engine's
 * tree, and the last test checks the engine's own records.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Agent.h"
#include "engine/core/Entity.h"
#include "engine/core/RefPoint.h"
#include "engine/core/Scene.h"
#include "engine/core/StateBase.h"

#include <gtest/gtest.h>

namespace {

// A small tree like the engine's: Agent <- Entity <- Character, and StateBase apart.
class Agent : public ka::RTTIBase {
    KA_DECLARE_TYPE_INFO()
    virtual ~Agent() = default;
};

class Entity : public Agent {
    KA_DECLARE_TYPE_INFO()
};

class Character : public Entity {
    KA_DECLARE_TYPE_INFO()
};

class StateBase : public ka::RTTIBase {
    KA_DECLARE_TYPE_INFO()
    virtual ~StateBase() = default;
};

// A second base in front of RTTIBase, so the downcast must adjust the pointer.
struct Padding {
    virtual ~Padding() = default;
    int m_iPadding = 0;
};

class Mixed : public Padding, public Agent {
    KA_DECLARE_TYPE_INFO()
};

// These local Agent, Entity and StateBase are in an unnamed namespace and are separate from the
// ka:: classes checked in the last test.
KA_DEFINE_TYPE_INFO(Agent, ka::RTTIBase);
KA_DEFINE_TYPE_INFO(Entity, Agent);
KA_DEFINE_TYPE_INFO(Character, Entity);
KA_DEFINE_TYPE_INFO(StateBase, ka::RTTIBase);
KA_DEFINE_TYPE_INFO(Mixed, Agent);

TEST(TypeInfo, RecordsChainToTheRootWithHashZero)
{
    EXPECT_EQ(0u, ka::RTTIBase::typeInfo.m_uHash);
    EXPECT_EQ(nullptr, ka::RTTIBase::typeInfo.m_pParent);
    EXPECT_STREQ("RTTIBase", ka::RTTIBase::typeInfo.m_szName);

    Character character;
    ka::TypeInfo const* record = character.GetTypeInfo();
    EXPECT_STREQ("Character", record->m_szName);
    EXPECT_EQ(ka::HashString("Character"), record->m_uHash);
    EXPECT_EQ(&Entity::typeInfo, record->m_pParent);
    EXPECT_EQ(&Agent::typeInfo, record->m_pParent->m_pParent);
    EXPECT_EQ(&ka::RTTIBase::typeInfo, record->m_pParent->m_pParent->m_pParent);
}

TEST(TypeInfo, DowncastFollowsBaseLinks)
{
    Character character;
    Entity entity;
    Agent agent;
    StateBase state;

    EXPECT_EQ(&character, ka::dynamic_downcast<Entity>(&character));
    EXPECT_EQ(&character, ka::dynamic_downcast<Character>(&character));
    EXPECT_EQ(&entity, ka::dynamic_downcast<Agent>(&entity));
    EXPECT_EQ(nullptr, ka::dynamic_downcast<Entity>(&agent));
    EXPECT_EQ(nullptr, ka::dynamic_downcast<Character>(&entity));
    EXPECT_EQ(nullptr, ka::dynamic_downcast<Agent>(&state));
    // A null pointer downcasts to null.
    EXPECT_EQ(nullptr, ka::dynamic_downcast<Entity>(static_cast<ka::RTTIBase*>(nullptr)));

    // Casting to RTTIBase itself succeeds for each object, because every chain ends there.
    ka::RTTIBase* const objects[] = {&character, &entity, &agent, &state};
    for (ka::RTTIBase* object : objects) {
        SCOPED_TRACE(object->GetTypeInfo()->m_szName);
        EXPECT_EQ(object, ka::dynamic_downcast<ka::RTTIBase>(object));
    }
}

TEST(TypeInfo, DowncastReturnsTheDerivedAddress)
{
    Mixed mixed;
    ka::RTTIBase* base = &mixed;
    // base points at the RTTIBase inside Agent, which sits after Padding, so getting &mixed back
    // means the address was moved back to the start of Mixed.
    EXPECT_EQ(&mixed, ka::dynamic_downcast<Mixed>(base));
    EXPECT_EQ(static_cast<Agent*>(&mixed), ka::dynamic_downcast<Agent>(base));
}

// The engine's own records: a wrong base in one of them would let a type test
// pass or fail for a whole branch of the class tree.
TEST(TypeInfo, EngineRecordsNameTheirClassesAndChainToTheirBases)
{
    struct RecordCase {
        ka::TypeInfo const* record;
        char const* name;
        ka::TypeInfo const* parent;
    };
    RecordCase const cases[] = {
        {&ka::Agent::typeInfo, "Agent", &ka::RTTIBase::typeInfo},
        {&ka::Entity::typeInfo, "Entity", &ka::Agent::typeInfo},
        {&ka::RefPoint::typeInfo, "RefPoint", &ka::Entity::typeInfo},
        {&ka::StateBase::typeInfo, "StateBase", &ka::RTTIBase::typeInfo},
        {&ka::Scene::typeInfo, "Scene", &ka::RTTIBase::typeInfo},
    };
    for (RecordCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, c.record->m_szName);
        // Each record's hash is HashString of its name.
        EXPECT_EQ(ka::HashString(c.name), c.record->m_uHash);
        EXPECT_EQ(c.parent, c.record->m_pParent);
    }
}

}  // namespace
