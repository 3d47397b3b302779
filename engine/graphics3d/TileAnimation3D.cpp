/*
 * Keeps a billboarded TileAnimation facing a Camera3D and plays the sequence variant drawn for the
 * current view. CalculateYawAndPitch is the core: it turns the sprite, then quantises the view
 * direction through the yaw and pitch tables into whole-degree angles. SetSequence appends those
 * angles to the base name's hash and plays the result, and Update re-runs SetSequence only when an
 * angle changed. The viewer, animation and tables are set from outside, and each is checked for
 * null before use.
 */
#include "engine/graphics3d/TileAnimation3D.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics3d/Camera3D.h"
#include "engine/graphics3d/ViewFunctions.h"

#include <cstdio>
#include <cstdlib>

namespace ka {

namespace {

// Clears the 16 fraction bits of a 16.16 value; negative values round down, so -1.5 degrees (raw
// 0xFFFE8000) becomes -2.0.
constexpr std::int32_t kWholeDegreeMask = ~0xFFFF;

Fixed Abs(Fixed value)
{
    return value < Fixed() ? -value : value;
}

char const* Sign(std::int32_t angle)
{
    return angle < 0 ? "_" : "";
}

}  // namespace

// The box starts with its minimum above its maximum, so it holds no point.
TileAnimation3D::TileAnimation3D()
    : m_pAnimation(nullptr),
      m_pViewer(nullptr),
      m_BoundingVolume{Vector3(Fixed(9999), Fixed(9999), Fixed(9999)),
                       Vector3(Fixed(-9999), Fixed(-9999), Fixed(-9999)), Fixed()},
      m_uSequenceHash(0),
      m_iYawAngle(0),
      m_iPitchAngle(0),
      m_pYawTable(nullptr),
      m_uYawCount(0),
      m_pPitchTable(nullptr),
      m_uPitchCount(0),
      m_bCulled(false),
      m_bUpright(false)
{
}

TileAnimation3D::~TileAnimation3D() = default;

void TileAnimation3D::Initialize(TileAnimation* animation)
{
    m_pAnimation = animation;
    if (m_pAnimation == nullptr) {
        return;
    }
    m_pAnimation->SetAnchor(HashString("Origin"));
    m_pAnimation->SetAnchorEnabled(true);
    m_pAnimation->SetVFlip(true);
}

void TileAnimation3D::SetSequence(std::string const& name)
{
    m_SequenceName = name;
    m_uSequenceHash = HashString(m_SequenceName.c_str());
    // Fresh angles come first because the suffix is built from them; for "Walk" at yaw -45 and
    // pitch 30 the appended text is "_45x30".
    CalculateYawAndPitch();
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "%s%dx%s%d", Sign(m_iYawAngle), std::abs(m_iYawAngle),
                  Sign(m_iPitchAngle), std::abs(m_iPitchAngle));
    m_uSequenceHash = HashAppend(m_uSequenceHash, suffix);
    if (m_pAnimation != nullptr) {
        // Keeps the current frame, so a change of view mid-animation does not restart it.
        m_pAnimation->Play(m_uSequenceHash, m_pAnimation->GetCurrentFrame());
    }
}

void TileAnimation3D::Play()
{
    if (m_pAnimation != nullptr) {
        m_pAnimation->Play(m_uSequenceHash, 0);
    }
}

void TileAnimation3D::Update(std::uint32_t elapsedMs)
{
    if (CalculateYawAndPitch()) {
        // A copy: SetSequence stores the name it is given.
        std::string const name = m_SequenceName;
        SetSequence(name);
    }
    if (m_pAnimation != nullptr) {
        m_pAnimation->Update(elapsedMs);
    }
}

void TileAnimation3D::Draw()
{
    if (m_pAnimation != nullptr) {
        m_pAnimation->DrawBillboarded();
    }
}

void TileAnimation3D::SetPosition(Vector3 const& position)
{
    if (m_pAnimation != nullptr) {
        m_pAnimation->SetPosition(position);
    }
}

void TileAnimation3D::SetTransformable(Transformable const* other)
{
    if (other != nullptr) {
        m_Transform = *other;
    }
}

bool TileAnimation3D::GetVisible() const
{
    return m_pAnimation != nullptr && m_pAnimation->m_bVisible;
}

void TileAnimation3D::SetVisible(bool visible)
{
    if (m_pAnimation != nullptr) {
        m_pAnimation->m_bVisible = visible;
    }
}

void TileAnimation3D::SetYawTable(AngleTableEntry const* table, std::uint32_t count)
{
    m_pYawTable = table;
    m_uYawCount = table != nullptr ? count : 0;
}

void TileAnimation3D::SetPitchTable(AngleTableEntry const* table, std::uint32_t count)
{
    m_pPitchTable = table;
    m_uPitchCount = table != nullptr ? count : 0;
}

std::int32_t TileAnimation3D::MeasurePitch(Vector3 const& dir) const
{
    if (m_pPitchTable == nullptr || m_uPitchCount == 0) {
        return 0;
    }
    // Both pitches are taken on negated vectors; their difference, cut to whole degrees, is what
    // the pitch table entries are matched against.
    Fixed const diff =
        Fixed::FromRaw((GetVectorPitch(-dir) - GetVectorPitch(-m_Transform.GetForward())).GetRaw() & kWholeDegreeMask);
    Fixed best(999);
    std::int32_t pitch = 0;
    for (std::uint32_t i = 0; i < m_uPitchCount; ++i) {
        // Strict less-than: on a tie the earlier entry wins.
        Fixed const distance = Abs(diff - m_pPitchTable[i].m_Angle);
        if (distance < best) {
            // Shifting out the fraction gives the entry's angle in whole degrees for the suffix.
            pitch = static_cast<std::int32_t>(m_pPitchTable[i].m_Angle.GetRaw()) >> 16;
            best = distance;
        }
    }
    return pitch;
}

bool TileAnimation3D::CalculateYawAndPitch()
{
    if (m_pViewer == nullptr || m_pAnimation == nullptr) {
        return false;
    }
    Vector3 dir = m_pAnimation->GetPosition() - m_pViewer->GetTransform().GetPosition();
    // A viewer exactly on the sprite would leave nothing to normalise, so +z is used instead.
    if (dir == Vector3()) {
        dir = Vector3(Fixed(), Fixed(), Fixed(1));
    }
    dir.safeNormalize(dir);

    // The yaw of -dir points from the sprite back at the viewer.
    Fixed const turnYaw = GetVectorYaw(-dir);
    m_pAnimation->SetYRotation(turnYaw);
    if (m_bUpright) {
        m_pAnimation->SetZRotation(Fixed());
        m_pAnimation->SetXRotation(Fixed());
    } else {
        // Non-upright sprites also tilt; their Z rotation is not set here.
        m_pAnimation->SetXRotation(GetVectorPitch(dir));
    }

    std::int32_t yaw = 0;
    if (m_pYawTable != nullptr) {
        yaw = DetermineSequenceAngle(NormalizeProject(dir, 1), NormalizeProject(-m_Transform.GetForward(), 1), 1,
                                     m_pYawTable, m_uYawCount);
    }
    std::int32_t const pitch = MeasurePitch(dir);
    // Called again inside SetSequence after Update stored the new angles, this finds them
    // unchanged and returns false, so there is no second re-play.
    if (yaw == m_iYawAngle && pitch == m_iPitchAngle) {
        return false;
    }
    m_iYawAngle = yaw;
    m_iPitchAngle = pitch;
    return true;
}

}  // namespace ka
