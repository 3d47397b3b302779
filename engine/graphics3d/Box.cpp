/*
 * Keeps the eight corners in step with the minimum and maximum: both constructors and Set rebuild
 * them.
 */
#include "engine/graphics3d/Box.h"

namespace ka {

Box::Box() : m_Min(), m_Max(), m_Corners()
{
}

Box::Box(Vector3 const& minimum, Vector3 const& maximum) : Box()
{
    Set(minimum, maximum);
}

void Box::Set(Vector3 const& minimum, Vector3 const& maximum)
{
    m_Min = minimum;
    m_Max = maximum;
    for (int i = 0; i < 8; ++i) {
        // i = 5 (binary 101) gives (max.x, min.y, max.z).
        m_Corners[i] = Vector3((i & 4) != 0 ? maximum.x : minimum.x, (i & 2) != 0 ? maximum.y : minimum.y,
                               (i & 1) != 0 ? maximum.z : minimum.z);
    }
}

}  // namespace ka
