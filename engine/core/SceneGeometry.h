// The fixed shape of a scene as plain triangles, for modules that need it
// (navigation builds) from the module that holds it (physics colliders),
// without either knowing the other. A holder adds its source to the scene's
// SceneGeometry; users gather from every source.
#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace frost {

class Object;

struct GeometryPiece {
    const Object* object = nullptr;  // whose shape it is
    int layer = 0;                   // the object's layer
    bool solid = false;              // closed and convex: its inside counts as filled
    std::vector<Vec3> vertices;      // world space
    std::vector<int32_t> indices;    // triangles, index triples into vertices
};

class SceneGeometry final : public SceneSystem {
  public:
    using Visitor = std::function<void(const GeometryPiece&)>;
    // Asked before a piece is made: whether its object (on its layer) is wanted.
    using Filter = std::function<bool(const Object& object, int layer)>;
    // Calls `visit` for each wanted piece it holds now; a piece lives for the call only.
    using Source = void (*)(const Scene& scene, const Filter& wants, const Visitor& visit);

    explicit SceneGeometry(Scene& scene) : scene_(scene) {}

    // Adding a source twice keeps one.
    void addSource(Source source);
    // Every source's pieces, the sources in the order they were added.
    void gather(const Filter& wants, const Visitor& visit) const;

  private:
    const Scene& scene_;
    std::vector<Source> sources_;
};

}  // namespace frost
