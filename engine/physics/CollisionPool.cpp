/*
 * Keeps a pool's hulls as x-sorted, doubly linked projection records borrowed from the engine, and
 * sweeps them against themselves or partner pools to find candidate pairs for
 * CollisionDetector::test. projectPool must run before the sweeps: it links pending records,
 * refreshes extents, sorts by x and saves the links. The sweeps then unlink records, or cut and
 * y-sort a run, and restore the list from saved or chained links. Additions and removals during a
 * step wait in a pending chain or a garbage flag until CollectGarbage runs after the step.
 */
#include "engine/physics/CollisionPool.h"

#include "engine/core/Assert.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

namespace ka {

namespace {

// Room for partner pools before the partner vectors reallocate.
const std::size_t kPartnerReserve = 32u;

// Below every x a hull can have, so the head never moves in a sort.
const CollisionPool::Scalar kHeadXMin = CollisionPool::Scalar(-32000);

// Garbage-flagged records are passed over, so a hull removed and added again within a step finds
// its new record.
ProjectedHull* FindLiveRecord(ProjectedHull* first, AbstractHull const* hull)
{
    for (ProjectedHull* record = first; record != nullptr; record = record->m_pNext) {
        if (record->m_pHull == hull && !record->m_bGarbage) {
            return record;
        }
    }
    return nullptr;
}

// The record's hull's x and y extents as they are now.
void TakeExtents(ProjectedHull& record)
{
    Interval const x = record.m_pHull->GetProjectionX();
    Interval const y = record.m_pHull->GetProjectionY();
    record.m_rXMin = x.min;
    record.m_rXMax = x.max;
    record.m_rYMin = y.min;
    record.m_rYMax = y.max;
}

}  // namespace

CollisionPool::CollisionPool(PhysicsEngine& engine, std::uint32_t colour, bool ySort)
    : m_uHullCount(0)
    , m_bYSort(ySort)
    , m_Engine(engine)
    , m_uColour(colour)
    , m_eHeightMapInteraction(InteractionType::None)
    , m_pPending(nullptr)
{
    // The head's x, below any hull's, keeps it first through the x sort.
    m_Head.m_rXMin = kHeadXMin;
    m_Partners.reserve(kPartnerReserve);
    m_Interactions.reserve(kPartnerReserve);
}

CollisionPool::~CollisionPool()
{
    // Every record, linked or pending, flagged or not, goes back to the engine; the head is a
    // member and is not given back.
    ProjectedHull* record = m_Head.m_pNext;
    while (record != nullptr) {
        ProjectedHull* const next = record->m_pNext;
        m_Engine.GiveProjectionRecord(record);
        record = next;
    }
    while (m_pPending != nullptr) {
        ProjectedHull* const next = m_pPending->m_pNext;
        m_Engine.GiveProjectionRecord(m_pPending);
        m_pPending = next;
    }
}

void CollisionPool::addHull(AbstractHull* hull)
{
    if (hull == nullptr) {
        // Reports a null hull in checked builds and ignores it in any build.
        KA_ASSERT(hull != nullptr);
        return;
    }
    ProjectedHull* const record = m_Engine.TakeProjectionRecord();
    record->m_pHull = hull;
    // update runs first so the extents taken below reflect the hull's current state.
    hull->update();
    TakeExtents(*record);
    Particle const* const particle = hull->GetParticle();
    // YSortandCollide restores this flag after each pair in which it pins the particle.
    record->m_bFixedWhenAdded = particle != nullptr && particle->m_bFixed;
    // Dirty so projectPool retakes the extents before the first sweep that sees this hull.
    hull->SetProjectionDirty(true);
    if (m_Engine.IsInStep()) {
        // The sweeps unlink records and restore lists from saved links: a record
        // linked in the middle of one would fall out of the list at the restore.
        record->m_pNext = m_pPending;
        m_pPending = record;
        return;
    }
    LinkAtFront(record);
}

void CollisionPool::removeHull(AbstractHull* hull)
{
    // A linked live record is looked for before the pending chain.
    ProjectedHull* record = FindLiveRecord(m_Head.m_pNext, hull);
    if (record == nullptr) {
        record = FindLiveRecord(m_pPending, hull);
    }
    if (record != nullptr) {
        // Only flagged here; the record stays linked and counted until CollectGarbage runs outside
        // a step.
        record->m_bGarbage = true;
    }
    if (!m_Engine.IsInStep()) {
        CollectGarbage();
    }
}

void CollisionPool::CollectGarbage()
{
    if (m_Engine.IsInStep()) {
        return;
    }
    // Pending records are linked first, so a hull added and removed in one step is counted in by
    // LinkAtFront and out below, keeping m_uHullCount equal to the linked records.
    LinkPendingHulls();
    ProjectedHull* record = m_Head.m_pNext;
    while (record != nullptr) {
        ProjectedHull* const next = record->m_pNext;
        if (record->m_bGarbage) {
            Unlink(record);
            m_Engine.GiveProjectionRecord(record);
            --m_uHullCount;
        }
        record = next;
    }
}

void CollisionPool::interactsWith(CollisionPool& other, InteractionType::eInteractionType type)
{
    // Partners and types are parallel vectors; adding a pool twice gives two entries, so its pairs
    // are tested twice.
    m_Partners.push_back(&other);
    m_Interactions.push_back(type);
}

void CollisionPool::changeInteraction(CollisionPool& other, InteractionType::eInteractionType type)
{
    // Only the first entry for other changes; an unknown pool is ignored.
    for (std::size_t i = 0; i < m_Partners.size(); ++i) {
        if (m_Partners[i] == &other) {
            m_Interactions[i] = type;
            return;
        }
    }
}

void CollisionPool::projectPool()
{
    // Records added during the last step join before the extents and sort.
    LinkPendingHulls();
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        AbstractHull* const hull = record->m_pHull;
        hull->update();
        Particle const* const particle = hull->GetParticle();
        bool const moved = particle != nullptr && particle->m_bMoved;
        // An uncollidable hull keeps its old extents and its dirty flag until it is collidable
        // again.
        if ((moved || hull->IsProjectionDirty()) && hull->IsCollidable()) {
            TakeExtents(*record);
            hull->SetProjectionDirty(false);
        }
    }
    // The sweeps stop at the first b whose x minimum passes a's x maximum, so they need the order
    // this sort leaves.
    insertion_sort(&m_Head);
    for (ProjectedHull* record = &m_Head; record != nullptr; record = record->m_pNext) {
        // The saved links let collideWithOtherPool rebuild this list after it unlinks records from
        // it.
        record->m_pSavedNext = record->m_pNext;
        record->m_pSavedPrevious = record->m_pPrevious;
    }
}

void CollisionPool::collide()
{
    for (std::size_t i = 0; i < m_Partners.size(); ++i) {
        // An entry naming this pool runs the self sweep; any other runs against that pool.
        if (m_Partners[i] == this) {
            collideWithSelf(m_Interactions[i]);
        } else {
            collideWithOtherPool(*m_Partners[i], m_Interactions[i]);
        }
    }
}

void CollisionPool::collideWithHeightMap()
{
    HeightMap* const heightMap = m_Engine.GetHeightMap();
    // Nothing to do without an interaction type or a height map; testHeightMap itself has no
    // effect.
    if (m_eHeightMapInteraction == InteractionType::None || heightMap == nullptr) {
        return;
    }
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        CollisionDetector::testHeightMap(*record->m_pHull, *heightMap, m_eHeightMapInteraction);
    }
}

void CollisionPool::clearResolveFlags()
{
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        record->m_pHull->SetResolved(false);
    }
}

void CollisionPool::checkResolveFlags()
{
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        AbstractHull const* const hull = record->m_pHull;
        Particle* const particle = hull->GetParticle();
        // A hull no contact touched copies its position into m_vSafePosition; a resolved one keeps
        // the old value. clearResolveFlags must run before the sweeps for this to reflect the
        // current step.
        if (!hull->IsResolved() && particle != nullptr) {
            particle->m_vSafePosition = particle->m_vPosition;
        }
    }
}

void CollisionPool::collideWithSelf(InteractionType::eInteractionType type)
{
    // No type, or no records, ends the self sweep at once.
    if (type == InteractionType::None || m_Head.m_pNext == nullptr) {
        return;
    }
    for (ProjectedHull* a = m_Head.m_pNext; a != nullptr; a = a->m_pNext) {
        if (!m_bYSort) {
            // Sweep and prune: b overlaps a's x range while its x minimum does not pass a's x
            // maximum, and later records start farther right.
            for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_rXMin <= a->m_rXMax; b = b->m_pNext) {
                TestPair(*a, *b, *this, *this, type);
            }
            continue;
        }
        if (a->m_pNext == nullptr) {
            continue;
        }
        // The y-sorted path first finds the last record inside a's x range, then tests that run by
        // y.
        ProjectedHull* last = a;
        for (ProjectedHull* b = a->m_pNext; b != nullptr && b->m_rXMin <= a->m_rXMax; b = b->m_pNext) {
            last = b;
        }
        YSortandCollide(a, last, *this, *this, type);
    }
}

void CollisionPool::collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type)
{
    // An empty pool on either side has no pairs; the count covers linked records only, so hulls
    // still pending are not tested.
    if (type == InteractionType::None || m_uHullCount == 0 || other.m_uHullCount == 0) {
        return;
    }
    for (ProjectedHull* a = m_Head.m_pNext; a != nullptr; a = a->m_pNext) {
        ProjectedHull* last = nullptr;
        ProjectedHull* b = other.m_Head.m_pNext;
        // Each a restarts at the other pool's head; unlinks made for earlier a keep the walk
        // short.
        while (b != nullptr && b->m_rXMin <= a->m_rXMax) {
            ProjectedHull* const next = b->m_pNext;
            if (b->m_rXMax < a->m_rXMin) {
                // Wholly left of a, so of every later a too: out of this sweep.
                other.Unlink(b);
            } else {
                if (!other.m_bYSort) {
                    TestPair(*a, *b, *this, other, type);
                }
                last = b;
            }
            b = next;
        }
        // With a y-sorted partner the run of b found here is tested by y instead of one by one.
        if (other.m_bYSort && last != nullptr) {
            YSortandCollide(a, last, *this, other, type);
        }
    }
    // Undoes every unlink made above, ready for the next partner or step.
    other.RestoreFromSavedLinks();
}

void CollisionPool::YSortandCollide(ProjectedHull* a, ProjectedHull* last, CollisionPool& poolA, CollisionPool& poolB,
                                    InteractionType::eInteractionType type)
{
    // A run holding only a has nothing to test.
    if (a == last) {
        return;
    }
    ProjectedHull* first = last;
    // Walks back from last to the start of its list, saving each record's links in the chain
    // fields before the y sort rewires them.
    for (;;) {
        first->m_pChainNext = first->m_pNext;
        first->m_pChainPrevious = first->m_pPrevious;
        if (first->m_pPrevious == nullptr) {
            break;
        }
        first = first->m_pPrevious;
    }
    // Cuts the list after last so the y sort covers only the records up to it.
    last->m_pNext = nullptr;

    // The walk back stops at a record with no predecessor; pairs are tested only when that record
    // has no hull.
    if (first->m_pHull == nullptr) {
        y_insertion_sort(first);
        for (ProjectedHull* b = first->m_pNext; b != nullptr; b = b->m_pNext) {
            // In the order y_insertion_sort leaves, the first b ending before a begins in y ends
            // the loop, and one beginning after a ends is skipped.
            if (b->m_rYMax < a->m_rYMin) {
                break;
            }
            if (b->m_rYMin > a->m_rYMax) {
                continue;
            }
            Particle* const pa = a->m_pHull->GetParticle();
            Particle* const pb = b->m_pHull->GetParticle();
            if (pa != nullptr && pb != nullptr) {
                // The lower hull on screen stands; the one above it gives way.
                if (pa->m_vPosition.y >= pb->m_vPosition.y) {
                    // Pinning happens only in a pool that y-sorts, and only for this one test.
                    if (poolA.m_bYSort) {
                        pa->m_bFixed = true;
                    }
                } else if (poolB.m_bYSort) {
                    pb->m_bFixed = true;
                }
            }
            TestPair(*a, *b, poolA, poolB, type);
            // Both fixed flags go back to the value saved at addHull, not the value held before
            // the pin.
            if (pa != nullptr) {
                pa->m_bFixed = a->m_bFixedWhenAdded;
            }
            if (pb != nullptr) {
                pb->m_bFixed = b->m_bFixedWhenAdded;
            }
        }
    }

    // Puts back every link saved in the chain fields, undoing the cut and the y sort.
    ProjectedHull* record = first;
    while (record != nullptr) {
        ProjectedHull* const next = record->m_pNext;
        record->m_pNext = record->m_pChainNext;
        record->m_pPrevious = record->m_pChainPrevious;
        record = next;
    }
}

AbstractHull* CollisionPool::Trace(Vector3 start, Vector3 end, Vector3& hit)
{
    // Returns the first collidable hull in list order whose ray test hits, not the one nearest
    // start.
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        AbstractHull* const hull = record->m_pHull;
        if (hull->IsCollidable() && hull->intersectsRay(start, end, hit)) {
            return hull;
        }
    }
    // On a miss hit is set to end.
    hit = end;
    return nullptr;
}

bool CollisionPool::collidesWithHull(AbstractHull& hull)
{
    // Refreshes extents and order first; then each record's hull is tested in turn, switched-off
    // ones included, until one collides.
    projectPool();
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        if (hull.collide(*record->m_pHull).m_bCollided) {
            return true;
        }
    }
    return false;
}

Rectangle CollisionPool::GetBoundingBox()
{
    ProjectedHull const* record = m_Head.m_pNext;
    if (record == nullptr) {
        return Rectangle();
    }
    // Extents come from the hulls now, not from the records, so the box can differ from the last
    // sweep's; an empty pool gives a default Rectangle.
    Interval const x = record->m_pHull->GetProjectionX();
    Interval const y = record->m_pHull->GetProjectionY();
    Rectangle box(x.min, y.min, x.max, y.max);
    for (record = record->m_pNext; record != nullptr; record = record->m_pNext) {
        Interval const rx = record->m_pHull->GetProjectionX();
        Interval const ry = record->m_pHull->GetProjectionY();
        box.left = rx.min < box.left ? rx.min : box.left;
        box.top = ry.min < box.top ? ry.min : box.top;
        box.right = rx.max > box.right ? rx.max : box.right;
        box.bottom = ry.max > box.bottom ? ry.max : box.bottom;
    }
    return box;
}

void CollisionPool::Draw(Vector2 const& offset)
{
    for (ProjectedHull* record = m_Head.m_pNext; record != nullptr; record = record->m_pNext) {
        if (record->m_pHull->IsCollidable()) {
            // Each collidable hull draws in the pool's colour.
            record->m_pHull->Draw(offset, m_uColour);
        }
    }
}

void CollisionPool::LinkPendingHulls()
{
    // The chain is newest first; linking oldest first leaves the newest at the
    // front, as additions outside a step do.
    ProjectedHull* oldestFirst = nullptr;
    while (m_pPending != nullptr) {
        ProjectedHull* const next = m_pPending->m_pNext;
        m_pPending->m_pNext = oldestFirst;
        oldestFirst = m_pPending;
        m_pPending = next;
    }
    while (oldestFirst != nullptr) {
        ProjectedHull* const next = oldestFirst->m_pNext;
        LinkAtFront(oldestFirst);
        oldestFirst = next;
    }
}

void CollisionPool::LinkAtFront(ProjectedHull* record)
{
    record->m_pPrevious = &m_Head;
    record->m_pNext = m_Head.m_pNext;
    if (m_Head.m_pNext != nullptr) {
        m_Head.m_pNext->m_pPrevious = record;
    }
    m_Head.m_pNext = record;
    // Every link, whether from addHull or LinkPendingHulls, counts one hull.
    ++m_uHullCount;
}

void CollisionPool::Unlink(ProjectedHull* record)
{
    // The record keeps its own links: a sweep restores the list from saved ones.
    record->m_pPrevious->m_pNext = record->m_pNext;
    if (record->m_pNext != nullptr) {
        record->m_pNext->m_pPrevious = record->m_pPrevious;
    }
}

void CollisionPool::RestoreFromSavedLinks()
{
    // Follows the saved chain from the head, so records unlinked in a sweep come back in their
    // saved places.
    for (ProjectedHull* record = &m_Head; record != nullptr; record = record->m_pSavedNext) {
        record->m_pNext = record->m_pSavedNext;
        record->m_pPrevious = record->m_pSavedPrevious;
    }
}

void CollisionPool::TestPair(ProjectedHull& a, ProjectedHull& b, CollisionPool& poolA, CollisionPool& poolB,
                             InteractionType::eInteractionType type)
{
    // One hull pair per call; poolA and poolB go into the records that handlers and notifiers
    // receive.
    CollisionDetector::test(*a.m_pHull, *b.m_pHull, poolA, poolB, type);
}

}  // namespace ka
