// Builds low-poly meshes from boxes, prisms, cones, spheres and hand-placed
// triangles under a transform stack. Faces are flat-shaded unless a shape asks
// for smooth normals; every vertex carries the current colour, material part
// and weight (see frost::MeshPart).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <string>
#include <vector>

namespace VELKT {

// A colour from "sRGB" bytes, the way artists pick them, in the engine's linear space.
frost::Color Srgb(uint32_t rgb);

class MeshBuilder {
  public:
    void SetColor(frost::Color color) { _color = color; }
    void SetPart(frost::MeshPart part) { _part = static_cast<float>(part); }
    void SetWeight(float weight) { _weight = weight; }

    // Transforms apply to everything added until the matching Pop.
    void Push(const frost::Mat4& transform);
    void Pop();
    void Translate(frost::Vec3 offset);
    void Rotate(float degrees, frost::Vec3 axis);
    void Scale(frost::Vec3 scale);

    void Triangle(frost::Vec3 a, frost::Vec3 b, frost::Vec3 c);
    // a b c d counter-clockwise seen from outside.
    void Quad(frost::Vec3 a, frost::Vec3 b, frost::Vec3 c, frost::Vec3 d);
    void Box(frost::Vec3 center, frost::Vec3 size);
    // Along +y from `base`; topRadius 0 makes a cone.
    void Cylinder(frost::Vec3 base, float radius, float topRadius, float height, int sides,
                  bool caps = true);
    void Sphere(frost::Vec3 center, frost::Vec3 radii, int segments, int rings,
                bool smooth = false);
    // A triangular prism roof along x: ridge at the top centre.
    void Prism(frost::Vec3 center, frost::Vec3 size);

    // Rewrites every vertex added so far (colour by height, wind weights ...).
    void ForEachVertex(const std::function<void(frost::Vec3 position, frost::Vec3 normal,
                                                frost::Color& color, frost::Vec2& uv)>& f);
    size_t VertexCount() const { return _mesh.positions.size(); }

    frost::MeshHandle Build(std::string name);

  private:
    void Weld();
    uint32_t Vertex(frost::Vec3 localPosition, frost::Vec3 localNormal);
    frost::Vec3 ToWorld(frost::Vec3 p) const;
    frost::Vec3 NormalToWorld(frost::Vec3 n) const;

    frost::Mesh _mesh;
    frost::Mat4 _transform{1.0f};
    std::vector<frost::Mat4> _stack;
    frost::Color _color = frost::Color::white();
    float _part = 0.0f, _weight = 0.0f;
};

}  // namespace VELKT
