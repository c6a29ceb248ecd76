// The Flare weapon's projectile: thrown once, it lies burning for its life and
// melts the snowmen around it, counting those it finishes off.
#pragma once

#include "game/santa/MeltingTrigger.h"

#include <cstdint>

namespace frost {
class AudioSource;
class Light;
class ParticleSystem;
class Rigidbody;
}  // namespace frost

namespace VELKT {
namespace SFX {
class VariantAudioSource;
}

class FlareScript : public MeltingTrigger {
  public:
    frost::Ref<frost::Rigidbody> flareBody;
    frost::Ref<frost::Light> flareLight;
    frost::Ref<frost::ParticleSystem> flareParticles;
    frost::Ref<SFX::VariantAudioSource> destroyAudio;  // plays where the flare goes out
    float force = 4;                                   // launch speed
    float duration = 15;                               // life in seconds

    FlareScript() : MeltingTrigger(4, 3) {}
    void reflect(frost::Fields& f) override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    uint32_t DefeatedSnowmans() const { return _defeatedSnowmans; }
    double StartTime() const { return _startTime; }
    float LightFadeOutTime() const { return _lightFadeOutTime; }
    // The flicker of its light; dies away after the fade-out time.
    float LightIntensity() const { return _lightIntensity; }

    // It turns kinematic once it lies still (or has rolled on long enough).
    static constexpr double SETTLE_MIN_TIME = 0.5;  // seconds after the throw
    static constexpr double SETTLE_MAX_TIME = 3.0;
    static constexpr float SETTLE_SPEED = 0.3f;  // metres per second

  private:
    void Settle();
    // Its life is over: the count goes to the level controller and it is removed.
    void BurnOut();

    double _startTime = -1;
    float _lightFadeOutTime = 0;
    float _lightIntensity = 0;
    uint32_t _defeatedSnowmans = 0;
};

}  // namespace VELKT
