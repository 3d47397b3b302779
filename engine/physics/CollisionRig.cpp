/*
 * Builds one rectangle hull per digit-numbered rectangle series of an animation, each on its own
 * particle. Initialize counts the series, makes the hulls switched off and adds them to the pool.
 * UpdateRig then places and sizes each hull on its rectangle of the current frame, or switches it
 * off when that rectangle is empty. Every hull shares one notifier that routes into OnCollision,
 * which maps the hull back to its index for the owner's callback. Release takes the hulls out of
 * the pool before freeing them.
 */
#include "engine/physics/CollisionRig.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"

#include <algorithm>

namespace ka {

namespace {

typedef CollisionRig::Scalar Scalar;

// Halves by shifting the raw fixed-point value; this gives rectangle centres and half depths.
Scalar HalfOf(Scalar value)
{
    return Scalar::FromRaw(value.GetRaw() >> 1);
}

// Whether a series of that name is in any sequence of data.
bool AnySequenceHasRect(TileAnimData const& data, std::uint32_t nameHash)
{
    for (std::uint32_t sequence = 0; sequence < data.GetNumSequences(); ++sequence) {
        if (data.GetRectSeries(static_cast<std::uint16_t>(sequence), nameHash) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The hull is built on the element's own particle with zero size; Place gives it its size.
CollisionRig::Element::Element(CollisionNotifier* notifier, RTTIBase* owner, std::uint32_t name)
    : m_Particle(),
      m_Hull(&m_Particle, Scalar(), Scalar(), Scalar(), Scalar(), notifier, owner, Scalar(1)),
      m_uName(name)
{
}

CollisionRig::CollisionRig()
    : m_bEnabled(false),
      m_pAnimation(nullptr),
      m_Elements(),
      m_pPool(nullptr),
      m_pCallback(nullptr),
      m_pContext(nullptr),
      m_Notifier{nullptr, nullptr, nullptr},
      m_Widths(),
      m_Heights(),
      m_Extents(),
      m_bInitialised(false)
{
}

CollisionRig::~CollisionRig()
{
    Release();
}

void CollisionRig::Initialize(AnimInfo* animation, char const* name, CollisionPool* pool, Callback callback,
                              void* context, RTTIBase* owner)
{
    // Release must run before m_pPool is overwritten, since it removes the old hulls from the pool
    // they were added to.
    Release();
    m_pPool = pool;
    m_pCallback = callback;
    m_pContext = context;
    m_pAnimation = animation;
    m_bEnabled = true;
    // The notifier carries this rig's address, which is one reason copying is deleted.
    m_Notifier.m_pObject = this;
    m_Notifier.m_pCallback = &HullCallback<CollisionRig, &CollisionRig::OnCollision>;

    TileAnimData const* const data = animation != nullptr ? animation->GetTileAnimData() : nullptr;
    std::uint32_t const base = HashString(name != nullptr ? name : "");
    int count = 0;
    // Counting stops at the first missing digit: series name0, name1 and name3 give two hulls.
    // There are at most kMaxHulls, and none without animation data.
    while (data != nullptr && count < kMaxHulls && AnySequenceHasRect(*data, HashAppend(base, char('0' + count)))) {
        ++count;
    }

    m_Elements.reserve(static_cast<std::size_t>(count));
    m_Widths.assign(static_cast<std::size_t>(count), Scalar());
    m_Heights.assign(static_cast<std::size_t>(count), Scalar());
    m_Extents.assign(static_cast<std::size_t>(count), Rectangle());
    for (int i = 0; i < count; ++i) {
        // Builds the same name hash that was counted, so Place looks up the matching series.
        m_Elements.emplace_back(new Element(&m_Notifier, owner, HashAppend(base, char('0' + i))));
        RectangleHull& hull = m_Elements.back()->m_Hull;
        if (m_pPool != nullptr) {
            m_pPool->addHull(&hull);
        }
        // Stays off until the first UpdateRig finds a rectangle for it.
        hull.SetCollidable(false);
    }
    m_bInitialised = true;
}

void CollisionRig::UpdateRig(Scalar z, Scalar depth)
{
    if (!m_bEnabled) {
        return;
    }
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        Place(i, z, depth);
    }
}

void CollisionRig::Place(std::size_t index, Scalar z, Scalar depth)
{
    Element& element = *m_Elements[index];
    RectangleHull& hull = element.m_Hull;
    Rectangle const r = m_pAnimation != nullptr
        ? m_pAnimation->GetRect(element.m_uName, -1, AnimInfo::kCurrentSequence)
        : Rectangle();
    // An empty rectangle means the series is absent this frame. The stored extents keep their last
    // values.
    if (r == Rectangle()) {
        hull.SetCollidable(false);
        return;
    }
    Particle& particle = element.m_Particle;
    // The particle sits at the rectangle's centre: left 10 and right 30 give x = 20.
    Vector3 const p(HalfOf(r.left + r.right), HalfOf(r.top + r.bottom), z);
    if (p.x != particle.m_vPosition.x || p.y != particle.m_vPosition.y || p.z != particle.m_vPosition.z) {
        // Set only on a change, so the pool projects fresh extents only for hulls that moved. The
        // flag is not cleared here.
        particle.m_bMoved = true;
    }
    // Moving both positions keeps the velocity.
    particle.m_vPreviousPosition += p - particle.m_vPosition;
    particle.m_vPosition = p;
    hull.SetHalfDepth(HalfOf(depth));
    hull.SetCollidable(true);
    hull.SetWidth(r.right - r.left);
    hull.SetHeight(r.bottom - r.top);
    m_Extents[index] = r;
    m_Widths[index] = r.right - r.left;
    m_Heights[index] = r.bottom - r.top;
}

void CollisionRig::Enable(Scalar z, Scalar depth)
{
    if (m_bEnabled) {
        return;
    }
    m_bEnabled = true;
    // m_bEnabled is set first because UpdateRig does nothing while disabled.
    UpdateRig(z, depth);
}

void CollisionRig::Disable()
{
    if (!m_bEnabled) {
        return;
    }
    m_bEnabled = false;
    for (std::unique_ptr<Element> const& element : m_Elements) {
        element->m_Hull.SetCollidable(false);
    }
}

void CollisionRig::SetHullsCollidable(bool on)
{
    // While the rig is enabled, the next UpdateRig sets each hull's collidable flag again from its
    // rectangle, so this lasts only until then.
    for (std::unique_ptr<Element> const& element : m_Elements) {
        element->m_Hull.SetCollidable(on);
    }
}

void CollisionRig::SetHullsCollidableWithSameRTTI(bool on)
{
    for (std::unique_ptr<Element> const& element : m_Elements) {
        element->m_Hull.SetCollidesWithSameOwner(on);
    }
}

void CollisionRig::SetParticlesFixed(bool fixed)
{
    for (std::unique_ptr<Element> const& element : m_Elements) {
        // The resolver never moves a fixed particle in a contact, but Place still moves it with
        // the animation.
        element->m_Particle.m_bFixed = fixed;
    }
}

RectangleHull* CollisionRig::GetHullAtIndex(int index)
{
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return &m_Elements[static_cast<std::size_t>(index)]->m_Hull;
}

Rectangle CollisionRig::GetRigExtents(unsigned char index) const
{
    // The index is an unsigned char; any value at or past the count returns an empty rectangle.
    return index < m_Extents.size() ? m_Extents[index] : Rectangle();
}

std::pair<Scalar, Scalar> CollisionRig::GetRigWidthHeight(unsigned char index) const
{
    if (index >= m_Widths.size()) {
        return std::make_pair(Scalar(), Scalar());
    }
    return std::make_pair(m_Widths[index], m_Heights[index]);
}

std::pair<Scalar, Scalar> CollisionRig::GetMaxWidthHeight() const
{
    if (m_Widths.empty()) {
        return std::make_pair(Scalar(), Scalar());
    }
    // The two maxima are taken separately and may come from different hulls.
    return std::make_pair(*std::max_element(m_Widths.begin(), m_Widths.end()),
                          *std::max_element(m_Heights.begin(), m_Heights.end()));
}

Rectangle CollisionRig::GetMaxExtents() const
{
    if (m_Extents.empty()) {
        return Rectangle();
    }
    // Starting from the first rectangle keeps the origin out of the union.
    Rectangle all = m_Extents.front();
    for (Rectangle const& r : m_Extents) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    return all;
}

void CollisionRig::OnCollision(CollisionInfo const& info)
{
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        // Without a callback, collisions are dropped.
        if (info.m_pSelf == &m_Elements[i]->m_Hull && m_pCallback != nullptr) {
            m_pCallback(m_pContext, static_cast<int>(i), info);
        }
    }
}

void CollisionRig::Release()
{
    // Each hull leaves the pool before its element is freed; the pool does not own the hulls.
    if (m_pPool != nullptr) {
        for (std::unique_ptr<Element> const& element : m_Elements) {
            m_pPool->removeHull(&element->m_Hull);
        }
    }
    m_Elements.clear();
    m_Widths.clear();
    m_Heights.clear();
    m_Extents.clear();
    m_bInitialised = false;
}

}  // namespace ka
