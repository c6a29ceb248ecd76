// Something with camera-facing soft discs for a renderer to draw (a particle
// system), so the renderer needs to know nothing of how they live.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <vector>

namespace frost {

struct Billboard {
    Vec3 position{0.0f};  // world
    float size = 1.0f;    // diameter
    Color color = Color::white();
};

class BillboardSource {
  public:
    virtual ~BillboardSource() = default;
    virtual int billboardCount() const = 0;
    // Appends this frame's discs in world space.
    virtual void appendBillboards(std::vector<Billboard>& out) const = 0;
};

}  // namespace frost
