// Fireflies that glow only at night.
#pragma once

#include "engine/core/Component.h"

namespace frost {
class ParticleSystem;
}

namespace VELKT {

class FireFliesParticlesScript : public frost::Component {
  public:
    frost::Ref<frost::ParticleSystem> fireFlyParticles;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;
};

}  // namespace VELKT
