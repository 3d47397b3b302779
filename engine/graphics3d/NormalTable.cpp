/*
 * Computes the normal table at compile time and answers lookups from it. Build finds the
 * icosahedron's faces among the corner triples, puts lattice points on each face and projects them
 * onto the unit sphere. It merges points shared between faces, converts them to 16.16, puts the
 * pinned rows in place and fills the other rows from a sorted list. Two static_asserts stop the
 * build if the point count or the pin matches come out wrong. TableNormal and VectorToIndex only
 * read the resulting array.
 */
#include "engine/graphics3d/NormalTable.h"

namespace ka {

namespace {

typedef Vector3::Scalar Fixed;

struct Point {
    double x, y, z;
};

constexpr double kPhi = 1.61803398874989484820;

// Newton's iteration from above; stops once it no longer falls.
constexpr double SquareRoot(double value)
{
    // Starting at the larger of value and 1 puts the first guess at or above the root, so each
    // step lowers it until rounding stops it falling, with 200 steps as a bound. For 4 the guesses
    // are 4, 2.5, 2.05, 2.0006, about 2.0000001, then 2, and the next step no longer falls.
    double root = value > 1.0 ? value : 1.0;
    for (int i = 0; i < 200; ++i) {
        double const next = 0.5 * (root + value / root);
        if (!(next < root)) {
            break;
        }
        root = next;
    }
    return root;
}

constexpr double DistanceSquared(Point a, Point b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// x 65536 truncated toward zero. Components that are whole raw values (0.5,
// 1.0) may come out of the square root a hair below; a millionth of a raw unit
// puts them back. No other component lies that close to a whole raw value.
constexpr Fixed::RawType ToRaw(double value)
{
    double const scaled = value * 65536.0;
    return static_cast<Fixed::RawType>(scaled >= 0.0 ? scaled + 1e-6 : scaled - 1e-6);
}

struct Pin {
    int index;
    Fixed::RawType x, y, z;
};

// Each pin names a row and the raw components that a subdivision point must match exactly to take
// that row instead of a place in the sorted list.
constexpr Pin kPins[] = {{0, -34454, 0, 55748},          {1, -29023, 15653, 56635}, {2, -19348, 0, 62614},
                         {3, -20251, 32768, 53019},      {5, 0, 0, 65536},          {161, -45101, -38521, -27874}};
constexpr int kPinCount = sizeof(kPins) / sizeof(kPins[0]);

// Equal vectors give false, so the insertion below puts an equal one after those already placed.
constexpr bool Before(Vector3 const& a, Vector3 const& b)
{
    if (a.z != b.z) {
        return a.z > b.z;
    }
    if (a.y != b.y) {
        return a.y > b.y;
    }
    return a.x > b.x;
}

struct Built {
    std::array<Vector3, kNormalTableSize> normals;
    int pointCount;  // distinct points of the subdivision
    int pinsFound;
};

constexpr Built Build()
{
    Point corners[12] = {};
    int n = 0;
    for (int a = -1; a <= 1; a += 2) {
        for (int b = -1; b <= 1; b += 2) {
            corners[n++] = Point{double(a), 0.0, b * kPhi};
            corners[n++] = Point{0.0, a * kPhi, double(b)};
            corners[n++] = Point{a * kPhi, double(b), 0.0};
        }
    }

    // The faces are the corner triples two units apart pairwise.
    Point points[kNormalTableSize + 1] = {};
    int count = 0;
    for (int i = 0; i < 12; ++i) {
        for (int j = i + 1; j < 12; ++j) {
            for (int k = j + 1; k < 12; ++k) {
                Point const A = corners[i], B = corners[j], C = corners[k];
                // Neighbouring corners are 2 apart, for example (1, 0, phi) and (-1, 0, phi), so
                // their squared distance is 4; the margin absorbs rounding in phi, and other pairs
                // are farther apart.
                if (DistanceSquared(A, B) > 4.001 || DistanceSquared(A, C) > 4.001 || DistanceSquared(B, C) > 4.001) {
                    continue;
                }
                // Weights u, v, w summing to 4 give 15 points per face; corners and edge points
                // repeat on neighbouring faces and are merged below, which leaves 162.
                for (int u = 0; u <= 4; ++u) {
                    for (int v = 0; u + v <= 4; ++v) {
                        int const w = 4 - u - v;
                        Point p{(u * A.x + v * B.x + w * C.x) / 4.0, (u * A.y + v * B.y + w * C.y) / 4.0,
                                (u * A.z + v * B.z + w * C.z) / 4.0};
                        double const length = SquareRoot(p.x * p.x + p.y * p.y + p.z * p.z);
                        p = Point{p.x / length, p.y / length, p.z / length};
                        bool seen = false;
                        for (int q = 0; q < count && !seen; ++q) {
                            // A squared distance under 1e-9 counts as the same point, since copies
                            // of a point from two faces differ only by rounding.
                            seen = DistanceSquared(p, points[q]) < 1e-9;
                        }
                        // points has one spare slot, so a 163rd distinct point is still stored and
                        // counted and a wrong subdivision fails the static_assert on pointCount;
                        // writes stop at that slot.
                        if (!seen && count <= kNormalTableSize) {
                            points[count++] = p;
                        }
                    }
                }
            }
        }
    }

    Built built{};
    built.pointCount = count;
    // With a wrong count, the normals stay zero and no pins are found, and the static_asserts then
    // stop the build.
    if (count != kNormalTableSize) {
        return built;
    }
    bool pinned[kNormalTableSize] = {};
    Vector3 rest[kNormalTableSize] = {};
    int restCount = 0;
    for (int q = 0; q < count; ++q) {
        Vector3 const normal(Fixed::FromRaw(ToRaw(points[q].x)), Fixed::FromRaw(ToRaw(points[q].y)),
                             Fixed::FromRaw(ToRaw(points[q].z)));
        bool isPin = false;
        for (Pin const& pin : kPins) {
            if (normal.x.GetRaw() == pin.x && normal.y.GetRaw() == pin.y && normal.z.GetRaw() == pin.z) {
                built.normals[pin.index] = normal;
                pinned[pin.index] = true;
                ++built.pinsFound;
                isPin = true;
            }
        }
        if (!isPin) {
            // Insertion into descending order.
            int at = restCount++;
            while (at > 0 && Before(normal, rest[at - 1])) {
                rest[at] = rest[at - 1];
                --at;
            }
            rest[at] = normal;
        }
    }
    // Rows that are not pinned take the sorted points in order, so row 4 gets rest[0], the point
    // that sorts first, and row 6 gets rest[1].
    int next = 0;
    for (int index = 0; index < kNormalTableSize; ++index) {
        if (!pinned[index]) {
            built.normals[index] = rest[next++];
        }
    }
    return built;
}

constexpr Built kBuilt = Build();
static_assert(kBuilt.pointCount == kNormalTableSize, "the twice-subdivided icosahedron has 162 vertices");
static_assert(kBuilt.pinsFound == kPinCount, "every fixed row is a vertex of the subdivision");

Vector3 const kNoNormal;

}  // namespace

constexpr std::array<Vector3, kNormalTableSize> g_NormalTable = kBuilt.normals;

Vector3 const& TableNormal(std::uint8_t index)
{
    return index < kNormalTableSize ? g_NormalTable[index] : kNoNormal;
}

std::uint8_t VectorToIndex(Vector3 const& direction)
{
    Fixed best;
    std::uint8_t bestIndex = 0;
    for (int index = 0; index < kNormalTableSize; ++index) {
        Fixed const dot = direction.dot(g_NormalTable[index]);
        if (dot > best) {
            best = dot;
            bestIndex = static_cast<std::uint8_t>(index);
        }
    }
    return bestIndex;
}

}  // namespace ka
