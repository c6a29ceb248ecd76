// Where a present falls to: the point, and a rotation that looks along the
// given forward with the terrain's normal below the point as up.
#pragma once

#include "engine/math/Math.h"

namespace frost {
class Scene;
}

namespace VELKT {

struct DropPosition {
    frost::Vec3 position{0.0f};
    frost::Quat rotation{1, 0, 0, 0};

    DropPosition() = default;
    // Probes the terrain from 1 unit above `position` straight down, at most 4 units.
    DropPosition(frost::Scene& scene, frost::Vec3 position, frost::Vec3 forward, frost::Vec3 up);
};

}  // namespace VELKT
