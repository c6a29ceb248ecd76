/*
 * Gathers triangles from many sources into flat world-space arrays, with three vertex indices and
 * one surface entry per triangle, kept in step. Boxes are turned into triangles and take the same
 * route as meshes. Solid obstacles also leave a carve volume, made from the vertices just
 * appended. The bounds and the hash are computed from these arrays on request.
 */
#include "engine/navigation/NavMeshInput.h"

#include "engine/navigation/ContentHash.h"

#include <algorithm>
#include <utility>

namespace frost {

namespace {

Vec3 transformPoint(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1.0f));
}

// Twice the signed area of triangle o, a, b: positive when the turn is to the left. (0,0), (1,0),
// (0,1) gives 1; points in a line give 0.
float cross2(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull (monotone chain); collinear points dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // `lower` keeps the way back from popping the finished lower chain, whose last point is where
    // the upper chain starts.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the point the lower one began with, so that repeat is cut off.
    // Points all in one line come out as two.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

void NavMeshInput::addTriangles(std::span<const Vec3> vertices, std::span<const int> indices,
                                Surface surface, const Mat4& toWorld, bool solid) {
    const size_t first = vertices_.size();
    // Indices count from the start of this call's vertices; `base` shifts them to their place in
    // the shared array.
    const int base = static_cast<int>(first);
    for (Vec3 v : vertices) vertices_.push_back(transformPoint(toWorld, v));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triple with an index out of range is skipped whole, before it can touch either array,
        // so triangles_ and surfaces_ stay in step.
        if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= int(vertices.size()) ||
            std::min({indices[i], indices[i + 1], indices[i + 2]}) < 0)
            continue;
        int a = base + indices[i], b = base + indices[i + 1], c = base + indices[i + 2];
        if (surface == Surface::Walkable) {
            // Ground counts from either side: meshes come wound both ways.
            Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // Swapping two corners turns the normal upwards: (0,0,0), (1,0,0), (0,0,1) has n.y =
            // -1 and is stored as a, c, b.
            if (n.y < 0) std::swap(b, c);
        }
        triangles_.insert(triangles_.end(), {a, b, c});
        surfaces_.push_back(surface);
    }
    if (solid && surface == Surface::Obstacle) addCarveVolume(first);
}

void NavMeshInput::addBox(const Mat4& toWorld, Vec3 center, Vec3 size, Surface surface) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> corners;
    // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is +x, -y, +z. kFaces
    // relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back(center +
                          Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    static constexpr int kFaces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    addTriangles(corners, kFaces, surface, toWorld, true);
}

// Takes every vertex from firstVertex to the end, so it has to run before anything else is
// appended. A flat upright shape has a footprint of fewer than three points and gives no volume.
void NavMeshInput::addCarveVolume(size_t firstVertex) {
    CarveVolume volume;
    volume.minY = INFINITY;
    volume.maxY = -INFINITY;
    std::vector<Vec2> points;
    for (size_t i = firstVertex; i < vertices_.size(); ++i) {
        const Vec3 v = vertices_[i];
        points.push_back({v.x, v.z});
        volume.minY = std::min(volume.minY, v.y);
        volume.maxY = std::max(volume.maxY, v.y);
    }
    volume.footprint = convexHull(std::move(points));
    if (volume.footprint.size() >= 3) carveVolumes_.push_back(std::move(volume));
}

void NavMeshInput::walkableBounds(Vec3& min, Vec3& max) const {
    min = Vec3(INFINITY);
    max = Vec3(-INFINITY);
    // Goes by triangles because vertices_ also holds the corners of obstacles.
    for (size_t t = 0; t < surfaces_.size(); ++t) {
        if (surfaces_[t] != Surface::Walkable) continue;
        for (int k = 0; k < 3; ++k) {
            min = glm::min(min, vertices_[triangles_[t * 3 + k]]);
            max = glm::max(max, vertices_[triangles_[t * 3 + k]]);
        }
    }
}

uint64_t NavMeshInput::contentHash() const {
    ContentHash h;
    h.add(vertices_.data(), vertices_.size() * sizeof(Vec3));
    h.add(triangles_.data(), triangles_.size() * sizeof(int));
    h.add(surfaces_.data(), surfaces_.size() * sizeof(Surface));
    // Volumes are hashed too, since nothing else stored here tells a solid obstacle from a hollow
    // one. They go in field by field because the footprint's points live outside the struct.
    for (const CarveVolume& v : carveVolumes_) {
        h.add(v.footprint.data(), v.footprint.size() * sizeof(Vec2));
        h.addValue(v.minY);
        h.addValue(v.maxY);
    }
    return h.value();
}

}  // namespace frost
