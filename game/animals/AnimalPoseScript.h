// The animals' procedural clips: poses the model under the animal from its
// animator's flags. Walking bobs, running bounds, barking nods, howling lifts
// the nose, standing rears up and sitting drops the hind quarters. Purely
// cosmetic; it follows the animator's clock.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace frost {
class Animator;
}

namespace VELKT::Animals {

class AnimalPoseScript : public frost::Component {
  public:
    frost::Ref<frost::Animator> animator;
    frost::Ref<frost::Object> body;  // the model, a child of the animal
    float height = 0.6f;             // of the back, scales the bob
    float hindOffset = -0.3f;        // z of the hind legs, the pivot of rearing and sitting
    float walkCycles = 2;            // steps per second at a walk
    float runCycles = 3.5f;

    void reflect(frost::Fields& f) override;
    void lateUpdate() override;

    float Pitch() const { return _pitch; }  // degrees, negative lifts the nose

  private:
    double _phase = 0;
    float _pitch = 0, _lift = 0;
};

}  // namespace VELKT::Animals
