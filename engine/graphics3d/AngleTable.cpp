/*
 * Turns a pair of directions into an angle from a table. NormalizeProject flattens a vector by
 * clearing one component and scales it to unit length; DetermineSequenceAngle matches the cosine
 * between two directions against the table and signs the result by which side of the chosen axis
 * the turn lies.
 */
#include "engine/graphics3d/AngleTable.h"

namespace ka {

Vector3 NormalizeProject(Vector3 const& v, std::uint32_t axis)
{
    Vector3 projected = v;
    if (axis == 0) {
        projected.x = Fixed();
    } else if (axis == 1) {
        projected.y = Fixed();
    } else if (axis == 2) {
        projected.z = Fixed();
    }
    Fixed const length = projected.magnitude();
    // A vector lying along the cleared axis projects to zero and is returned as is, avoiding a
    // division by zero.
    if (length <= Fixed()) {
        return projected;
    }
    return Vector3(projected.x / length, projected.y / length, projected.z / length);
}

std::int32_t DetermineSequenceAngle(Vector3 const& a, Vector3 const& b, std::int32_t axis,
                                    AngleTableEntry const* table, std::uint32_t count)
{
    Fixed const d = b.dot(a);
    std::int32_t angle = 0;
    if (table != nullptr) {
        for (std::uint32_t i = 0; i < count; ++i) {
            // The first match wins, so thresholds must descend: with entries 0.9 (0) and 0.5 (45),
            // d = 0.7 gives 45.
            if (table[i].m_CosineThreshold <= d) {
                // The shift keeps the whole degrees, rounding down for negative angles.
                angle = static_cast<std::int32_t>(table[i].m_Angle.GetRaw()) >> 16;
                break;
            }
        }
    }
    // An axis outside 0..2, such as -1, leaves the angle unsigned.
    if (axis >= 0 && axis <= 2) {
        Vector3 const c = a.cross(b);
        Fixed const side = axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
        if (side > Fixed()) {
            angle = -angle;
        }
    }
    return angle;
}

}  // namespace ka
