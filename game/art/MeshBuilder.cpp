/*
 * Collects shapes into one growing triangle mesh. Boxes, prisms, cylinders and flat spheres break
 * down into Triangle, while smooth spheres bring their own normals; both paths append through
 * Vertex, which bakes in the current transform, colour, part and weight. Changing any of these
 * therefore affects only what is added afterwards. Build merges equal vertices, hands the mesh out
 * and empties the buffer, but leaves the transform and the colour state as they are.
 */
#include "game/art/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace VELKT {

using frost::Color;
using frost::Mat4;
using frost::Vec2;
using frost::Vec3;

// Each byte is scaled to 0..1 and raised to 2.2, so 0x80 comes out near 0.22 and 0xFF at 1. The
// mask drops the higher channels that a shift leaves in place.
Color Srgb(uint32_t rgb) {
    auto channel = [](uint32_t v) { return std::pow(static_cast<float>(v & 0xff) / 255.0f, 2.2f); };
    return {channel(rgb >> 16), channel(rgb >> 8), channel(rgb)};
}

// Multiplying on the right makes the new transform act inside the space of the one it is pushed
// onto. Translate, Rotate and Scale change the current transform without saving it, so the next
// Pop undoes them as well.
void MeshBuilder::Push(const Mat4& transform) {
    _stack.push_back(_transform);
    _transform = _transform * transform;
}

void MeshBuilder::Pop() {
    // A Pop without a Push keeps the current transform.
    if (_stack.empty()) return;
    _transform = _stack.back();
    _stack.pop_back();
}

void MeshBuilder::Translate(Vec3 offset) {
    _transform = glm::translate(_transform, offset);
}
void MeshBuilder::Rotate(float degrees, Vec3 axis) {
    _transform = glm::rotate(_transform, degrees * frost::kDeg2Rad, axis);
}
void MeshBuilder::Scale(Vec3 scale) {
    _transform = glm::scale(_transform, scale);
}

Vec3 MeshBuilder::ToWorld(Vec3 p) const {
    return Vec3(_transform * frost::Vec4(p, 1.0f));
}

// The inverse transpose keeps normals at right angles to surfaces under uneven scaling: doubling x
// turns (1, 1, 0) into (0.5, 1, 0) before normalizing. The transform must be invertible, so no
// axis may be scaled to zero.
Vec3 MeshBuilder::NormalToWorld(Vec3 n) const {
    return frost::normalized(glm::transpose(glm::inverse(glm::mat3(_transform))) * n);
}

uint32_t MeshBuilder::Vertex(Vec3 localPosition, Vec3 localNormal) {
    _mesh.positions.push_back(ToWorld(localPosition));
    _mesh.normals.push_back(NormalToWorld(localNormal));
    _mesh.colors.push_back(_color);
    // The half lets a reader get the part back by cutting uv.x to an integer, even after small
    // rounding errors; ModelLibrary::Terrain does so.
    _mesh.uvs.push_back(Vec2(_part + 0.5f, _weight));
    return static_cast<uint32_t>(_mesh.positions.size() - 1);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = frost::normalized(glm::cross(b - a, c - a));
    uint32_t i = Vertex(a, n);
    Vertex(b, n);
    Vertex(c, n);
    // A mirroring transform turns the winding inside out: swap to keep it outward.
    bool mirrored = glm::determinant(glm::mat3(_transform)) < 0;
    _mesh.indices.insert(_mesh.indices.end(),
                         {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2});
}

// Split along a-c, so four corners that are not in one plane show a crease there.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Box(Vec3 center, Vec3 size) {
    Vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
    // Counter-clockwise seen from outside with +x right, +y up, +z forward, the
    // engine's outward winding (cross(b - a, c - a) points out).
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));  // back (-z)
    Quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1));      // front (+z)
    Quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1));  // left (-x)
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));      // right (+x)
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));      // top
    Quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1));  // bottom
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float topRadius, float height, int sides,
                           bool caps) {
    // Fewer than three sides would enclose no area.
    sides = std::max(sides, 3);
    auto ring = [&](int i, float r, float y) {
        float a = frost::kPi * 2.0f * static_cast<float>(i) / static_cast<float>(sides);
        return base + Vec3(std::sin(a) * r, y, std::cos(a) * r);
    };
    Vec3 top = base + Vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        Vec3 b0 = ring(i, radius, 0), b1 = ring(i + 1, radius, 0);
        // At a cone's tip both upper corners of a side would coincide, and the second half of its
        // quad would have no area to take a normal from. There is no top cap either.
        if (topRadius <= 0) {
            Triangle(b0, b1, top);
        } else {
            Vec3 t0 = ring(i, topRadius, height), t1 = ring(i + 1, topRadius, height);
            Quad(b0, b1, t1, t0);
            if (caps) Triangle(top, t0, t1);
        }
        if (caps) Triangle(base, b1, b0);
    }
}

void MeshBuilder::Sphere(Vec3 center, Vec3 radii, int segments, int rings, bool smooth) {
    segments = std::max(segments, 3);
    // With a single ring both pole tests in the loop below would fail and nothing would be
    // emitted.
    rings = std::max(rings, 2);
    auto point = [&](int s, int r) {
        float theta = frost::kPi * static_cast<float>(r) / static_cast<float>(rings);
        float phi = frost::kPi * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3(std::sin(theta) * std::sin(phi), std::cos(theta),
                    std::sin(theta) * std::cos(phi));
    };
    auto emit = [&](Vec3 a, Vec3 b, Vec3 c) {
        Vec3 pa = center + a * radii, pb = center + b * radii, pc = center + c * radii;
        if (!smooth) {
            Triangle(pa, pb, pc);
            return;
        }
        // Dividing by the radii gives the true normal of a stretched sphere: with radii (2, 1, 1),
        // direction (0.6, 0.8, 0) leans to (0.3, 0.8, 0). Every radius must be non-zero.
        auto n = [&](Vec3 u) { return frost::normalized(u / radii); };
        uint32_t i = Vertex(pa, n(a));
        Vertex(pb, n(b));
        Vertex(pc, n(c));
        // This path bypasses Triangle, so it needs the same winding swap.
        bool mirrored = glm::determinant(glm::mat3(_transform)) < 0;
        _mesh.indices.insert(_mesh.indices.end(),
                             {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Row 0 has a and b on the top pole and the last row has c and d on the bottom one, so
            // each emits one triangle per segment instead of two. 8 segments and 6 rings give 80
            // triangles.
            Vec3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            // Seen from outside the ring runs a, d, c, b counter-clockwise.
            if (r > 0) emit(a, d, b);
            if (r < rings - 1) emit(b, d, c);
        }
}

void MeshBuilder::Prism(Vec3 center, Vec3 size) {
    Vec3 h = size * 0.5f;
    Vec3 l0 = center + Vec3(-h.x, -h.y, -h.z), l1 = center + Vec3(-h.x, -h.y, h.z),
         lt = center + Vec3(-h.x, h.y, 0);
    Vec3 r0 = center + Vec3(h.x, -h.y, -h.z), r1 = center + Vec3(h.x, -h.y, h.z),
         rt = center + Vec3(h.x, h.y, 0);
    Quad(l0, lt, rt, r0);  // back slope
    Quad(r1, rt, lt, l1);  // front slope
    Triangle(l1, lt, l0);  // left gable
    Triangle(r0, rt, r1);  // right gable
    Quad(l1, l0, r0, r1);  // bottom
}

// Positions and normals arrive already transformed. Welding waits for Build, so each triangle
// still owns its corners and can be recoloured alone. A callback that writes uv.x changes the part
// stored there.
void MeshBuilder::ForEachVertex(
    const std::function<void(Vec3 position, Vec3 normal, Color& color, Vec2& uv)>& f) {
    for (size_t i = 0; i < _mesh.positions.size(); ++i)
        f(_mesh.positions[i], _mesh.normals[i], _mesh.colors[i], _mesh.uvs[i]);
}

// Vertices equal in every attribute become one, so the GPU shades each once:
// a smooth sphere shares most of its corners, a flat quad two of its six.
void MeshBuilder::Weld() {
    struct Key {
        float v[12];
        // Bitwise equality matches the hash, which also works on bits: 0.0 and -0.0 count as
        // different, and so do values that are merely close.
        bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            size_t h = 1469598103934665603ull;
            for (float f : k.v) {
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            return h;
        }
    };
    std::unordered_map<Key, uint32_t, Hash> seen;
    frost::Mesh welded;
    std::vector<uint32_t> remap(_mesh.positions.size());
    for (size_t i = 0; i < _mesh.positions.size(); ++i) {
        const Vec3 &p = _mesh.positions[i], &n = _mesh.normals[i];
        const Color& c = _mesh.colors[i];
        const Vec2& uv = _mesh.uvs[i];
        Key k{{p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y}};
        // A new key gets the next welded index, a known one keeps its first. A flat quad stored as
        // a b c a c d remaps to 0 1 2 0 2 3: still six indices, but four vertices.
        auto [it, added] = seen.try_emplace(k, static_cast<uint32_t>(welded.positions.size()));
        if (added) {
            welded.positions.push_back(p);
            welded.normals.push_back(n);
            welded.colors.push_back(c);
            welded.uvs.push_back(uv);
        }
        remap[i] = it->second;
    }
    welded.indices.reserve(_mesh.indices.size());
    for (uint32_t index : _mesh.indices) welded.indices.push_back(remap[index]);
    _mesh = std::move(welded);
}

frost::MeshHandle MeshBuilder::Build(std::string name) {
    Weld();
    auto mesh = std::make_shared<frost::Mesh>(std::move(_mesh));
    mesh->name = std::move(name);
    mesh->markChanged();
    // A moved-from mesh has no guaranteed contents, so a fresh one makes the builder start empty
    // again.
    _mesh = frost::Mesh{};
    return mesh;
}

}  // namespace VELKT
