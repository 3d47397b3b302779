// A named set of hulls (all walls, all enemies, ...) kept in a list sorted by
// the left end of their x extents. Candidate pairs come from sweep and prune
// against the pool itself and against its partner pools, and go to the
// detector with the pair's interaction type. Owned by a CollisionPoolMap; it
// does not own its hulls.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/InteractionType.h"
#include "engine/physics/ProjectedHull.h"

#include <cstdint>
#include <vector>

namespace ka {

class AbstractHull;
class PhysicsEngine;

class CollisionPool {
public:
    typedef FixedPoint<long, 16u> Scalar;

    // colour is the debug colour 0xRRGGBBAA; ySort chooses the sweep that holds
    // the hull with the greater y still while it pushes the other.
    CollisionPool(PhysicsEngine& engine, std::uint32_t colour, bool ySort);
    // Gives every record back to the engine, which must still exist. The hulls
    // are not touched.
    virtual ~CollisionPool();
    CollisionPool(CollisionPool const&) = delete;
    CollisionPool& operator=(CollisionPool const&) = delete;

    // Projects hull and links it at the front of the list (sorted in the next
    // pass). Added during a step, from a notifier or handler, it is linked when
    // the sweeps are over: the next pass or the end of the step, whichever comes first.
    void addHull(AbstractHull* hull);
    // Marks the first record of hull as garbage; outside a step it is collected
    // at once, during a step it is still swept and tested until the step ends.
    void removeHull(AbstractHull* hull);
    // Releases the records of removed hulls to the engine. Does nothing inside
    // a step.
    void CollectGarbage();

    // Appends a partner (this pool itself included) without looking for one
    // already listed: listing a pair twice tests it twice.
    void interactsWith(CollisionPool& other, InteractionType::eInteractionType type);
    // The type of the first entry for other; nothing when there is none.
    void changeInteraction(CollisionPool& other, InteractionType::eInteractionType type);

    // Pass stages, run by the engine. projectPool takes fresh extents of hulls
    // that moved or are dirty, sorts the list and saves its links; collide
    // sweeps against every partner in order.
    void projectPool();
    void collide();
    void collideWithHeightMap();
    void clearResolveFlags();
    // A hull that touched nothing this pass gives its particle a new safe position.
    void checkResolveFlags();
    // The sweeps under collide. The other-pool sweep unlinks records of other that
    // lie wholly left of the current hull and restores other's list at the end.
    void collideWithSelf(InteractionType::eInteractionType type);
    void collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type);
    // Tests a against the chain of records from the list's head up to last,
    // ordered by y max; the particle with the greater y is held fixed (when its
    // pool sorts by y) during each test. The links are restored afterwards.
    void YSortandCollide(ProjectedHull* a, ProjectedHull* last, CollisionPool& poolA, CollisionPool& poolB,
                         InteractionType::eInteractionType type);

    // The first collidable hull in list order (not the nearest) that the segment
    // meets, with the meeting point in hit; null with hit = end when none does.
    AbstractHull* Trace(Vector3 start, Vector3 end, Vector3& hit);
    // Projects this pool, then asks hull's collide against every member (switched
    // off or not, of any owner). For a hull outside the pool.
    bool collidesWithHull(AbstractHull& hull);
    // The union of the members' current x and y extents; all 0 for an empty pool.
    Rectangle GetBoundingBox();
    // Every collidable hull in the pool's colour.
    void Draw(Vector2 const& offset);

    // Records in the list, garbage ones included.
    std::uint32_t GetHullCount() const { return m_uHullCount; }
    bool IsYSorted() const { return m_bYSort; }
    std::uint32_t GetColour() const { return m_uColour; }
    ProjectedHull* GetHead() { return &m_Head; }
    ProjectedHull* GetFirst() const { return m_Head.m_pNext; }
    std::vector<CollisionPool*> const& GetPartners() const { return m_Partners; }
    std::vector<InteractionType::eInteractionType> const& GetInteractions() const { return m_Interactions; }

private:
    void LinkPendingHulls();
    void LinkAtFront(ProjectedHull* record);
    void Unlink(ProjectedHull* record);
    void RestoreFromSavedLinks();
    static void TestPair(ProjectedHull& a, ProjectedHull& b, CollisionPool& poolA, CollisionPool& poolB,
                         InteractionType::eInteractionType type);

    std::uint32_t m_uHullCount;
    bool m_bYSort;
    PhysicsEngine& m_Engine;
    std::uint32_t m_uColour;
    ProjectedHull m_Head;  // holds no hull; x min -32000.0
    std::vector<CollisionPool*> m_Partners;  // reserved for 32
    std::vector<InteractionType::eInteractionType> m_Interactions;  // parallel to m_Partners
    InteractionType::eInteractionType m_eHeightMapInteraction;  // stays None
    ProjectedHull* m_pPending;  // added during a step, chained by m_pNext, not yet in the list
};

}  // namespace ka
