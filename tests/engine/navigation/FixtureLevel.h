// The small level the navigation tests walk on: a 20 x 20 plane with a tall
// box in the middle, and a 4 x 4 island 4 units off its +x edge.
#pragma once

#include "engine/navigation/NavMeshInput.h"

#include <vector>

namespace fixture {

inline constexpr float kPlaneHalf = 10.0f;
inline constexpr frost::Vec3 kBoxCenter{0.0f, 1.5f, 0.0f};
inline constexpr frost::Vec3 kBoxSize{4.0f, 3.0f, 4.0f};  // taller than an agent
inline constexpr float kIslandMinX = 14.0f, kIslandMaxX = 18.0f, kIslandHalfZ = 2.0f;

inline void addQuad(frost::NavMeshInput& input, float x0, float x1, float z0, float z1) {
    const std::vector<frost::Vec3> v = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
    const std::vector<int> i = {0, 1, 2, 0, 2, 3};
    input.addTriangles(v, i, frost::NavMeshInput::Surface::Walkable);
}

inline frost::NavMeshInput level() {
    frost::NavMeshInput input;
    addQuad(input, -kPlaneHalf, kPlaneHalf, -kPlaneHalf, kPlaneHalf);
    addQuad(input, kIslandMinX, kIslandMaxX, -kIslandHalfZ, kIslandHalfZ);
    input.addBox(frost::Mat4(1.0f), kBoxCenter, kBoxSize, frost::NavMeshInput::Surface::Obstacle);
    return input;
}

// True when the xz segment a-b passes through the box's footprint grown by `margin`.
inline bool crossesBox(frost::Vec3 a, frost::Vec3 b, float margin) {
    const float hx = kBoxSize.x / 2 + margin, hz = kBoxSize.z / 2 + margin;
    for (int i = 0; i <= 200; ++i) {
        const frost::Vec3 p = a + (b - a) * (i / 200.0f);
        if (p.x > -hx && p.x < hx && p.z > -hz && p.z < hz) return true;
    }
    return false;
}

}  // namespace fixture
