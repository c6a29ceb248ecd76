// Physics layers and layer masks. An object's layer (0..31, Object::layer())
// decides which layer pairs interact (PhysicsWorld's collision matrix) and
// which queries see it (a ray's layer mask has bit `layer` set).
#pragma once

#include <cstdint>

namespace frost::Layers {

inline constexpr int Default = 0;  // solid props and bodies
inline constexpr int Terrain = 8;  // walkable ground
inline constexpr int Count = 32;

constexpr uint32_t maskOf(int layer) {
    return layer >= 0 && layer < Count ? 1u << layer : 0u;
}

inline constexpr uint32_t DefaultMask = maskOf(Default);          // 1
inline constexpr uint32_t TerrainMask = maskOf(Terrain);          // 256
inline constexpr uint32_t SolidMask = DefaultMask | TerrainMask;  // 257
inline constexpr uint32_t AllMask = 0xffffffffu;

static_assert(DefaultMask == 1 && TerrainMask == 256 && SolidMask == 257);

}  // namespace frost::Layers
