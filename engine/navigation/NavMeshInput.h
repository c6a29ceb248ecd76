// Plain triangle input for a navigation mesh build: walkable ground and
// obstacles in world space. Scene gathering fills one of these from colliders;
// tests and tools fill it directly.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace frost {

class NavMeshInput {
  public:
    enum class Surface : uint8_t { Obstacle = 0, Walkable = 1 };

    // Footprint (convex, xz) and height range of a solid obstacle: everything
    // standing inside it is carved, even where its surface triangles would
    // leave a hollow room.
    struct CarveVolume {
        std::vector<Vec2> footprint;
        float minY = 0;
        float maxY = 0;
    };

    // Triangles given by index triples into `vertices`, wound either way.
    // `solid` marks a closed convex obstacle whose inside is carved too.
    void addTriangles(std::span<const Vec3> vertices, std::span<const int> indices, Surface surface,
                      const Mat4& toWorld = Mat4(1.0f), bool solid = false);
    // A box in the space of `toWorld`; an obstacle box is solid.
    void addBox(const Mat4& toWorld, Vec3 center, Vec3 size, Surface surface);

    bool empty() const { return triangles_.empty(); }
    size_t triangleCount() const { return triangles_.size() / 3; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Surface>& surfaces() const { return surfaces_; }  // one per triangle
    const std::vector<CarveVolume>& carveVolumes() const { return carveVolumes_; }

    // Bounds of the walkable triangles; min > max when there are none.
    void walkableBounds(Vec3& min, Vec3& max) const;
    // Same input gives the same value; keys cached builds.
    uint64_t contentHash() const;

  private:
    void addCarveVolume(size_t firstVertex);

    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Surface> surfaces_;
    std::vector<CarveVolume> carveVolumes_;
};

}  // namespace frost
