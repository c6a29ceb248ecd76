/*
 * Checks and derives data from a mesh's arrays. The arrays are public and can be filled in any
 * order, so valid() is the test that they fit together, while recalculateNormals() rebuilds one of
 * them from the others.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace frost {

bool Mesh::valid() const {
    size_t n = positions.size();
    auto fits = [n](size_t size) { return size == 0 || size == n; };
    if (!fits(normals.size()) || !fits(colors.size()) || !fits(uvs.size())) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starting from a real point keeps the origin out of the box of a mesh that lies elsewhere.
    Bounds b{positions[0], positions[0]};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    // Stops before an incomplete last triangle.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The unnormalised cross product weights each face by its area.
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = normalized(n);
    // The version moves on, so renderers can tell the normals are new.
    markChanged();
}

}  // namespace frost
