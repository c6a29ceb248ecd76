// A half-line in world space: camera picking hands these to physics ray casts.
#pragma once

#include "engine/math/Math.h"

namespace frost {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace frost
