/*
 * Moves an object's effects and sounds out of its hierarchy so that they can finish after it is
 * gone, each with its own timed removal.
 */
#include "game/santa/Leftovers.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace VELKT {

namespace {

// The owner does not count as below itself, or its own object would be detached and destroyed.
bool below(const frost::Object& o, const frost::Object& owner) {
    return &o != &owner && o.isChildOf(owner);
}

}  // namespace

void DetachParticles(frost::ParticleSystem* particles, const frost::Object& owner, float seconds) {
    if (!particles || !below(particles->object(), owner)) return;
    frost::Object& o = particles->object();
    particles->stop();
    o.setParent(nullptr, true);
    o.scene().destroy(o, seconds);
}

void PlayDetached(frost::AudioSource* sound, const frost::Object& owner, frost::Vec3 position) {
    if (!sound) return;
    frost::Object& o = sound->object();
    if (below(o, owner)) {
        o.setParent(nullptr, true);
        // A clip of 2 seconds is removed after 2.1; one of no length still gets 0.2.
        o.scene().destroy(o, std::max(frost::AudioClips::length(sound->clip), 0.1f) + 0.1f);
    }
    o.setPosition(position);
    sound->play();
}

}  // namespace VELKT
