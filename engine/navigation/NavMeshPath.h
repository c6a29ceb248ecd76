// Results of navigation queries. A path object is meant to be kept and
// refilled: calculatePath() clears it first.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace frost {

enum class NavMeshPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point closest to it
    Invalid,   // no path: an end lies off the mesh
};

// A path whose end lies this close to its target (horizontally) reaches it:
// rounding moves mesh points by micrometres between builds and architectures,
// and a target on a polygon's edge may then test as beside the mesh.
constexpr float kPathReachTolerance = 0.001f;

inline bool pathEndReaches(Vec3 end, Vec3 target) {
    return glm::length(Vec2(end.x - target.x, end.z - target.z)) <= kPathReachTolerance;
}

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    // Start, turning points, end; empty when invalid.
    std::vector<Vec3> corners;

    void clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
    float length() const {
        float sum = 0;
        for (size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
        return sum;
    }
};

struct NavMeshHit {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};  // raycasts: the wall's normal (horizontal)
    float distance = INFINITY;
    bool hit = false;
};

}  // namespace frost
