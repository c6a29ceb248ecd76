// Gives each of Santa's bubbles one pop: a bubble with at most 0.2 s of life
// left plays the pop sound where it is, and is remembered by its random seed
// so it never pops twice. Old seeds leave one per 0.2 s once popping stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <deque>

namespace frost {
class AudioSource;
class ParticleSystem;
}  // namespace frost

namespace VELKT {
namespace SFX {
class VariantAudioSource;
}

class BubbleParticleSFXScript : public frost::Component {
  public:
    static constexpr float POP_LIFE_LEFT = 0.2f;
    static constexpr float SEED_DEQUEUE_INTERVAL = 0.2f;

    frost::Ref<frost::ParticleSystem> bubbleParticles;
    frost::Ref<SFX::VariantAudioSource> popAudio;

    void reflect(frost::Fields& f) override;
    void update() override;

    int Pops() const { return _pops; }
    size_t RememberedSeeds() const { return _usedSeeds.size(); }

  private:
    std::deque<uint32_t> _usedSeeds;
    double _nextSeedDequeueTime = 0;
    int _pops = 0;
};

}  // namespace VELKT
