// Santa's detection volume: a sphere around this object (a child of Santa)
// that hands every snowman whose collider comes into it to Santa's target
// list. It asks the physics world each step rather than holding a trigger, so
// that the presents and pickups lying in it cost nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace frost {
class Collider;
}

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

  private:
    std::vector<frost::Collider*> _overlaps;
};

}  // namespace VELKT
