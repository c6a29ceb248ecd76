// Effects and sounds that outlive the object they belong to: a child is
// detached where it is and removed once it has had time to finish.
#pragma once

#include "engine/core/Object.h"

namespace frost {
class AudioSource;
class ParticleSystem;
}  // namespace frost

namespace VELKT {

// Stops the particles' emission, detaches their object from `owner` and
// removes it after `seconds`. Nothing happens unless they hang below `owner`.
void DetachParticles(frost::ParticleSystem* particles, const frost::Object& owner, float seconds);

// Plays the sound at `position`: a child of `owner` is detached first so that
// it survives the owner, then removed once its clip has played.
void PlayDetached(frost::AudioSource* sound, const frost::Object& owner, frost::Vec3 position);

}  // namespace VELKT
