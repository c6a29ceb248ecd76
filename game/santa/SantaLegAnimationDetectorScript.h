// A small trigger at one of Santa's feet: when the foot comes down on the
// terrain, Santa kicks up a puff of snow there. The puff is all it does, so
// where nothing draws particles the trigger stays out of the physics.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace VELKT {

class SantaControlScript;

class SantaLegAnimationDetectorScript : public frost::Component {
  public:
    frost::Ref<SantaControlScript> santa;
    bool legDown = false;

    void reflect(frost::Fields& f) override;
    void fixedUpdate() override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
    void onTriggerExit(const frost::TriggerEvent& e) override;
};

}  // namespace VELKT
