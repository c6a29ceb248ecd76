/*
 * Finds the first hit of a segment on a terrain by working in grid space, where a cell is one unit
 * wide and samples sit at whole x and z. The segment is clipped to the field's box, then walked
 * from cell to cell, and both triangles of a visited cell are tested against the unclipped
 * segment. Fractions stay those of from-to throughout, so the best one is returned as it is and
 * just the normal is taken back to world space.
 */
#include "engine/physics/HeightFieldRay.h"

#include <algorithm>
#include <cmath>

namespace frost::detail {

btScalar rayHeightField(const PhysicsEntry& e, const btVector3& from, const btVector3& to,
                        btVector3& normal) {
    const btCollisionShape* shape = e.body->getCollisionShape();
    const btVector3& ls = shape->getLocalScaling();
    const btTransform& tr = e.body->getWorldTransform();
    // The shape's origin is the middle of the grid and of the height range: with fieldX 5, w is 4
    // and local x 0 lands on grid x 2; heights 2 to 10 give mid 6 at local y 0.
    const btScalar w = btScalar(e.fieldX - 1), l = btScalar(e.fieldZ - 1);
    const btScalar mid = (e.fieldMin + e.fieldMax) * btScalar(0.5);
    // Grid space: x and z in cells, y in raw height units.
    auto toGrid = [&](const btVector3& p) {
        btVector3 q = tr.invXform(p);
        return btVector3(q.x() / ls.x() + w * btScalar(0.5), q.y() / ls.y() + mid,
                         q.z() / ls.z() + l * btScalar(0.5));
    };
    const btVector3 g0 = toGrid(from), d = toGrid(to) - g0;
    // Clip to the field's box.
    btScalar t0 = 0, t1 = 1;
    const btScalar lo[3] = {0, btScalar(e.fieldMin), 0}, hi[3] = {w, btScalar(e.fieldMax), l};
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < btScalar(1e-12)) {
            // Parallel to these two planes, so there is no crossing to compute and the start alone
            // decides.
            if (g0[a] < lo[a] || g0[a] > hi[a]) return -1;
            continue;
        }
        btScalar ta = (lo[a] - g0[a]) / d[a], tb = (hi[a] - g0[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return -1;
    }
    const float* h = e.heightData.data();
    const int nx = e.fieldX;
    auto vertex = [&](int x, int z) { return btVector3(btScalar(x), h[z * nx + x], btScalar(z)); };
    btScalar best = -1;
    btVector3 bestNormal(0, 1, 0);
    auto triangle = [&](const btVector3& a, const btVector3& b, const btVector3& c) {
        // Moller-Trumbore, both faces.
        btVector3 e1 = b - a, e2 = c - a, p = d.cross(e2);
        btScalar det = e1.dot(p);
        if (std::abs(det) < btScalar(1e-12)) return;
        btScalar inv = 1 / det;
        btVector3 s = g0 - a;
        btScalar u = s.dot(p) * inv;
        if (u < -1e-6f || u > 1 + 1e-6f) return;
        btVector3 q = s.cross(e1);
        btScalar v = d.dot(q) * inv;
        if (v < -1e-6f || u + v > 1 + 1e-6f) return;
        btScalar t = e2.dot(q) * inv;
        if (t < 0 || t > 1 || (best >= 0 && t >= best)) return;
        best = t;
        bestNormal = e1.cross(e2);
    };
    btVector3 p = g0 + d * t0;
    // A start on the far border floors to one past the last cell: with fieldX 5, x = 4 is clamped
    // to cell 3.
    int ix = std::clamp(int(std::floor(p.x())), 0, e.fieldX - 2);
    int iz = std::clamp(int(std::floor(p.z())), 0, e.fieldZ - 2);
    const int sx = d.x() > 0 ? 1 : -1, sz = d.z() > 0 ? 1 : -1;
    const btScalar big = BT_LARGE_FLOAT;
    btScalar dx = std::abs(d.x()) > btScalar(1e-12) ? 1 / std::abs(d.x()) : big;
    btScalar dz = std::abs(d.z()) > btScalar(1e-12) ? 1 / std::abs(d.z()) : big;
    // Crossings are measured from g0, like t1 and best: from x 0.5 with d.x 2 in cell 0, nextX is
    // 0.25 and each further grid line adds dx 0.5. An axis without motion gets big and is not
    // stepped.
    btScalar nextX = dx < big ? (btScalar(ix + (sx > 0 ? 1 : 0)) - g0.x()) / d.x() : big;
    btScalar nextZ = dz < big ? (btScalar(iz + (sz > 0 ? 1 : 0)) - g0.z()) / d.z() : big;
    for (int guard = 0; guard < e.fieldX + e.fieldZ + 4; ++guard) {
        triangle(vertex(ix, iz), vertex(ix, iz + 1), vertex(ix + 1, iz));
        triangle(vertex(ix + 1, iz), vertex(ix, iz + 1), vertex(ix + 1, iz + 1));
        btScalar cellExit = std::min(nextX, nextZ);
        if (best >= 0 && best <= cellExit + btScalar(1e-6)) break;
        if (cellExit > t1) break;
        if (nextX < nextZ) {
            ix += sx;
            nextX += dx;
        } else {
            iz += sz;
            nextZ += dz;
        }
        if (ix < 0 || iz < 0 || ix > e.fieldX - 2 || iz > e.fieldZ - 2) break;
    }
    if (best < 0) return -1;
    // Grid to shape space scales by ls: normals by its inverse.
    btVector3 n(bestNormal.x() / ls.x(), bestNormal.y() / ls.y(), bestNormal.z() / ls.z());
    n = tr.getBasis() * n;
    if (n.dot(to - from) > 0) n = -n;
    normal = n.normalized();
    return best;
}

}  // namespace frost::detail
