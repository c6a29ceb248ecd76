// Candles: a flickering light like a lantern's, flames that burn only at night,
// and an optional melting area that melts snowmen only while the flames burn.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/environment/NightLight.h"

#include <vector>

namespace frost {
class Light;
class FogLight;
class ParticleSystem;
}  // namespace frost

namespace VELKT {

class MeltingAreaScript;

class CandlesScript : public frost::Component {
  public:
    std::vector<frost::Ref<frost::ParticleSystem>> flameParticles;
    frost::Ref<frost::Light> candlesLight;
    frost::Ref<frost::FogLight> candlesFogLight;
    frost::Ref<MeltingAreaScript> meltingArea;            // optional
    frost::Color lightColorA{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
    frost::Color lightColorB{1.0f, 0.0f, 0.0f, 1.0f};     // red

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;

    bool FlamesBurning() const { return _particlesEnabled; }

  private:
    void SetFlames(bool burning);

    NightLight _light;
    bool _particlesEnabled = false;
};

}  // namespace VELKT
