// Santa's detection range: a sphere around this object (a child of Santa)
// that hands every snowman standing in it to Santa's target list. It tests
// the enabled snowmen by distance each step, so that the presents and pickups
// lying in it, and the physics world, cost nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace VELKT {

class SantaControlScript;

class SantaSnowmanDetectorScript : public frost::Component {
  public:
    // Before Santa's step, which picks his target from the list.
    static constexpr int kExecutionOrder = -51;

    frost::Ref<SantaControlScript> santa;
    float radius = 16;
    frost::Vec3 center{0.0f};  // in this object's space

    SantaSnowmanDetectorScript() = default;
    SantaSnowmanDetectorScript(const SantaSnowmanDetectorScript& other)
        : frost::Component(other), santa(other.santa), radius(other.radius), center(other.center) {}

    void reflect(frost::Fields& f) override;
    void fixedUpdate() override;
};

}  // namespace VELKT
