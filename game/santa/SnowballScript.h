// The projectile of the Pistol, ShotGun, MachineGun and Sniper: a rigid body
// launched once along its forward. It damages the first snowman it touches,
// bursts on the terrain, bounces off anything else, and goes after its flight.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "game/shared/WeaponType.h"

#include <cstdint>

namespace frost {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace frost

namespace VELKT {
namespace SFX {
class VariantAudioSource;
}

class SnowballScript : public frost::Component {
  public:
    static constexpr float FLY_DURATION = 2;
    static constexpr int TERRAIN_LAYER = frost::Layers::Terrain;
    // A burst is removed after this long.
    static constexpr float HIT_BURST_LIFETIME = 3;

    frost::Ref<frost::Rigidbody> ballBody;
    frost::Ref<frost::ParticleSystem> trailParticles;    // detached on removal, gone 0.5 s later
    frost::Ref<frost::ParticleSystem> flakeParticles;    // detached on removal, gone 3 s later
    frost::Ref<SFX::VariantAudioSource> objectHitAudio;  // a hit on the terrain
    frost::Ref<frost::Object> hitTemplate;               // burst at the point of impact
    int32_t damage = 1;
    float force = 16;  // launch speed; Santa's lead uses it too
    WeaponType weaponType = WeaponType::Pistol;

    void reflect(frost::Fields& f) override;
    // Launched here rather than on creation, so the firing code can still
    // raise the force of a sniper shot.
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const frost::CollisionEvent& e) override;

    bool Launched() const { return _flyAwayTime >= 0; }

  private:
    void Burst(frost::Vec3 normal);
    void Remove();

    double _flyAwayTime = -1;
};

}  // namespace VELKT
