/*
 * Turns a snowman's state into sound. Update runs continuously and shapes the movement and melting
 * loops from the current movement and melting flag, while the other methods each fire one sound
 * for a single event. Where a method takes boss, it chooses between a normal and a big sound, and
 * an unassigned choice stays silent with no fallback to the other.
 */
#include "game/sfx/SnowmanAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/sfx/AudioDistanceFadeOut.h"
#include "game/sfx/VariantAudioCooldown.h"
#include "game/sfx/VariantAudioRandomizer.h"
#include "game/sfx/VariantAudioSource.h"

namespace VELKT::SFX {

void SnowmanAudio::reflect(frost::Fields& f) {
    f("moveAudio", moveAudio)("moveAudioDistance", moveAudioDistance)("moveAudioPitch",
                                                                      moveAudioPitch);
    f("moveAudioVolume", moveAudioVolume)("meltAudio", meltAudio)("gotAwayAudio", gotAwayAudio);
    f("snowballHitAudio", snowballHitAudio)("bigSnowballHitAudio", bigSnowballHitAudio)("dieAudio",
                                                                                        dieAudio);
    f("bigDieAudio", bigDieAudio)("scaredAudio", scaredAudio)("bigScaredAudio", bigScaredAudio);
    f("pickupAudio", pickupAudio)("bigPickupAudio", bigPickupAudio);
}

void SnowmanAudio::Update(float movement, bool melting, float dt) {
    if (moveAudio) moveAudio->pitch = moveAudioPitch.evaluate(movement);
    // Set on the fade component and not on an audio source, because that component rewrites its
    // source's volume each frame as this value times its distance factor.
    if (moveAudioDistance) moveAudioDistance->volume = moveAudioVolume.evaluate(movement);
    if (frost::AudioSource* melt = meltAudio.get()) {
        // The sizzle swells while something melts the snowman and dies away after.
        melt->volume = frost::moveTowards(melt->volume, melting ? 1.0f : 0.0f, 4.0f * dt);
        // Checked after the volume step, so the sound starts in the frame melting begins, restarts
        // if its clip runs out while audible, and stops only once the fade has reached 0.
        if (melt->volume > 0 && !melt->isPlaying()) melt->play();
        if (melt->volume <= 0 && melt->isPlaying()) melt->stop();
    }
}

void SnowmanAudio::Hit(bool boss) {
    if (VariantAudioRandomizer* r = (boss ? bigSnowballHitAudio : snowballHitAudio).get())
        r->PlayOneShot();
}

// Takes a position, as GotAway does, so the sound is placed by the caller and not by this class.
void SnowmanAudio::Die(bool boss, frost::Vec3 position) {
    if (VariantAudioSource* a = (boss ? bigDieAudio : dieAudio).get()) a->PlayOneShot(position);
}

void SnowmanAudio::Scared(bool boss) {
    if (VariantAudioSource* a = (boss ? bigScaredAudio : scaredAudio).get()) a->PlayOneShot();
}

void SnowmanAudio::PickedUpPresent(bool boss) {
    if (VariantAudioCooldown* a = (boss ? bigPickupAudio : pickupAudio).get()) a->PlayOneShot();
}

void SnowmanAudio::GotAway(frost::Vec3 position) {
    if (gotAwayAudio) gotAwayAudio->PlayOneShot(position);
}

}  // namespace VELKT::SFX
