// Vertex and index data shared by every renderer that draws it. The procedural
// art fills the arrays; call markChanged() afterwards so a renderer uploads
// the new data. Triangles wind so that cross(b - a, c - a) points outwards.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace frost {

struct Bounds {
    Vec3 min{0.0f}, max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // empty, or one per position
    std::vector<Color> colors;      // empty, or one per position
    std::vector<Vec2> uvs;          // empty, or one per position
    std::vector<uint32_t> indices;  // three per triangle

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Per-vertex arrays match the positions and every index is in range.
    bool valid() const;
    // Box around the positions; zero-sized at the origin when empty.
    Bounds bounds() const;
    // Area-weighted vertex normals from the triangles.
    void recalculateNormals();

    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }

  private:
    uint64_t version_ = 1;
};

using MeshHandle = std::shared_ptr<Mesh>;

}  // namespace frost
