// Small meshes for the renderer's tests: boxes (optionally one colour per
// face) and a tall column cut into slices so vertex animation has rows to move.
#pragma once

#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>

namespace frost::test {

// The materials and channels a game would define, under the tests' own names.
inline void defineTestMaterials() {
    MaterialLibrary::reset();
    MaterialLibrary::define("Body", {VertexAnimation::Movement, 0.2f, 0.5f});
    MaterialLibrary::define("Sway", {VertexAnimation::Wind, 0.05f, 0.5f});
    MaterialLibrary::define("Shiny", {VertexAnimation::None, 0.9f, 0.5f});
    MaterialLibrary::define("Matte", {VertexAnimation::None, 0.0f, 0.5f});
    MaterialChannels c;
    c.movement = "Movement";
    c.accent1 = "AccentA";
    c.accent2 = "AccentB";
    c.emission = "Emission";
    c.level = "LoadLevel";
    c.skin = "SkinColor";
    MaterialLibrary::setChannels(c);
}

// Faces in the order -z, +z, -x, +x, +y, -y; wound outwards.
inline MeshHandle box(Vec3 size, std::array<Color, 6> faces, MeshPart part = MeshPart::Plain,
                      float weight = 0) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
    const std::array<std::array<Vec3, 4>, 6> quads = {{
        {p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1)},
        {p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1)},
        {p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1)},
        {p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1)},
        {p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1)},
        {p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1)},
    }};
    for (size_t f = 0; f < 6; ++f) {
        auto base = static_cast<uint32_t>(m->positions.size());
        Vec3 n = normalized(glm::cross(quads[f][1] - quads[f][0], quads[f][2] - quads[f][0]));
        for (const Vec3& v : quads[f]) {
            m->positions.push_back(v);
            m->normals.push_back(n);
            m->colors.push_back(faces[f]);
            m->uvs.push_back({static_cast<float>(part) + 0.5f, weight});
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

inline MeshHandle box(Vec3 size, Color color, MeshPart part = MeshPart::Plain) {
    return box(size, {color, color, color, color, color, color}, part);
}

// A square column from y = 0 to `height` in `slices` rows; uv.y (the sway
// weight) grows from 0 at the foot to 1 at the top.
inline MeshHandle column(float width, float height, int slices, Color color,
                         MeshPart part = MeshPart::Glow) {
    auto m = std::make_shared<Mesh>();
    float h = width * 0.5f;
    const Vec2 corners[] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    for (int s = 0; s <= slices; ++s) {
        float y = height * static_cast<float>(s) / static_cast<float>(slices);
        for (const Vec2& c : corners) {
            m->positions.push_back({c.x, y, c.y});
            m->normals.push_back(normalized(Vec3(c.x, 0, c.y)));
            m->colors.push_back(color);
            m->uvs.push_back({static_cast<float>(part) + 0.5f, y / height});
        }
    }
    for (int s = 0; s < slices; ++s)
        for (uint32_t k = 0; k < 4; ++k) {
            uint32_t a = static_cast<uint32_t>(s) * 4 + k,
                     b = static_cast<uint32_t>(s) * 4 + (k + 1) % 4;
            m->indices.insert(m->indices.end(), {a, b + 4, a + 4, a, b, b + 4});
        }
    return m;
}

}  // namespace frost::test
