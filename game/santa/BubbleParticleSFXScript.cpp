/*
 * Scans the particles every frame, pops those near their end whose seed is not yet remembered,
 * then forgets at most one old seed.
 */
#include "game/santa/BubbleParticleSFXScript.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/sfx/VariantAudioSource.h"

#include <algorithm>

namespace VELKT {

void BubbleParticleSFXScript::reflect(frost::Fields& f) {
    f("bubbleParticles", bubbleParticles)("popAudio", popAudio);
}

void BubbleParticleSFXScript::update() {
    frost::ParticleSystem* particles = bubbleParticles.get();
    if (!particles) return;
    double now = frost::Time::time();
    for (const frost::Particle& p : particles->particles()) {
        if (p.remainingLifetime > POP_LIFE_LEFT) continue;
        if (std::find(_usedSeeds.begin(), _usedSeeds.end(), p.randomSeed) != _usedSeeds.end())
            continue;
        _usedSeeds.push_back(p.randomSeed);
        // Every pop moves this deadline, so no seed is forgotten until 0.2 s have passed without
        // one.
        _nextSeedDequeueTime = now + SEED_DEQUEUE_INTERVAL;
        // Counted even when no popAudio is set.
        ++_pops;
        if (popAudio) popAudio->PlayOneShot(particles->toWorld(p.position));
    }
    if (now >= _nextSeedDequeueTime && !_usedSeeds.empty()) {
        // New seeds join at the back, so the oldest leaves first.
        _usedSeeds.pop_front();
        _nextSeedDequeueTime = now + SEED_DEQUEUE_INTERVAL;
    }
}

}  // namespace VELKT
