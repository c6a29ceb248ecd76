// Santa's step events: the walk animation has no events of its own, so a
// stride counter on his speed calls AnimationLegStep once per step, left and
// right in turn, with the gait (walk, run, sprint) his speed says.
#pragma once

#include "engine/core/Component.h"

namespace VELKT {
class SantaControlScript;
}

namespace VELKT::SFX {

class SantaStepEvents : public frost::Component {
  public:
    frost::Ref<SantaControlScript> santa;
    float strideLength = 0.85f;  // metres per step at a walk
    float runSpeed = 2.5f;       // from here on a step is a run step
    float minSpeed = 0.3f;       // below it Santa stands

    void reflect(frost::Fields& f) override;
    void update() override;

    // The footInfo code of one step (0 walk-right … 5 sprint-left).
    static int FootInfo(float speed, bool sprinting, bool left, float runSpeed);

  private:
    float _phase = 0;
    bool _left = false;
};

}  // namespace VELKT::SFX
