// A pickup box. It grows in, spins, and when Santa walks into it gives him a
// random outcome; boxes from the spawn schedule also tell the level
// controller, which frees their slot and scores them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace frost {
class ParticleSystem;
}

namespace VELKT {

class LevelManagementScript;

class PresentPickupScript : public frost::Component {
  public:
    // Collect effects and the idle effect's last particles are removed after this long.
    static constexpr float EFFECT_LIFETIME = 4;

    frost::Ref<frost::ParticleSystem> pickupEffectParticles;  // the idle effect, a child of the box
    frost::Color colorA{1, 0, 0, 1};
    frost::Color colorB{0, 0, 1, 1};
    frost::Ref<frost::Object> pickupEffectTemplate;  // cloned where the box is collected
    // Set only for boxes from the spawn schedule.
    frost::Ref<LevelManagementScript> christmasTree;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    // The box spins and grows on the physics step: its trigger is part of the game.
    void fixedUpdate() override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
};

}  // namespace VELKT
