// The snowman's sounds: a rolling loop whose pitch and distance-faded volume
// follow its movement and size, a melting sizzle, and its voices, one set for
// a normal snowman and one for a boss.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace frost {
class AudioSource;
}

namespace VELKT::SFX {

class AudioDistanceFadeOut;
class VariantAudioCooldown;
class VariantAudioRandomizer;
class VariantAudioSource;

struct SnowmanAudio {
    frost::Ref<frost::AudioSource> moveAudio;
    frost::Ref<AudioDistanceFadeOut> moveAudioDistance;
    frost::AnimationCurve moveAudioPitch, moveAudioVolume;
    frost::Ref<frost::AudioSource> meltAudio;
    frost::Ref<VariantAudioSource> gotAwayAudio;
    frost::Ref<VariantAudioRandomizer> snowballHitAudio, bigSnowballHitAudio;
    frost::Ref<VariantAudioSource> dieAudio, bigDieAudio, scaredAudio, bigScaredAudio;
    frost::Ref<VariantAudioCooldown> pickupAudio, bigPickupAudio;

    void reflect(frost::Fields& f);

    // Every frame: `movement` is m × s (movement amount times grown size).
    void Update(float movement, bool melting, float dt);
    void Hit(bool boss);
    void Die(bool boss, frost::Vec3 position);
    void Scared(bool boss);
    void PickedUpPresent(bool boss);
    void GotAway(frost::Vec3 position);
};

}  // namespace VELKT::SFX
