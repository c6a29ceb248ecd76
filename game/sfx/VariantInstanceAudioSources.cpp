/*
 * Waits a random time, plays one random clip and draws the next wait. awake() prepares one
 * AudioSource per clip with the fixed settings, update() runs the countdown, and PlayOneShot()
 * sets pitch, volume and pan anew for each play. A direct call to PlayOneShot() leaves the
 * countdown as it is.
 */
#include "game/sfx/VariantInstanceAudioSources.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/sfx/SfxRandom.h"
#include "game/shared/LevelContext.h"

namespace VELKT::SFX {

void VariantInstanceAudioSources::reflect(frost::Fields& f) {
    f("clips", clips)("periodMin", periodMin)("periodMax", periodMax)("outputAudioMixerGroup",
                                                                      outputAudioMixerGroup);
    f("priority", priority)("volumeMin", volumeMin)("volumeMax", volumeMax)("pitchMin", pitchMin)(
        "pitchMax", pitchMax);
    f("stereoPanMin", stereoPanMin)("stereoPanMax", stereoPanMax)("reverbZoneMix", reverbZoneMix);
    f("dopplerLevel", dopplerLevel)("spread", spread)("volumeRolloff", volumeRolloff);
    f("minDistance", minDistance)("maxDistance", maxDistance);
}

void VariantInstanceAudioSources::awake() {
    for (const std::string& clip : clips) {
        auto& a = object().addComponent<frost::AudioSource>();
        a.clip = clip;
        a.playOnAwake = false;
        a.loop = false;
        a.outputMixerGroup = outputAudioMixerGroup;
        a.ignoreListenerVolume = a.ignoreListenerPause = false;
        a.velocityUpdateMode = frost::AudioSource::VelocityUpdateMode::Auto;
        // With no spatial blend the sound does not depend on where this object stands; panStereo,
        // drawn at each play, places it left or right.
        a.spatialBlend = 0;
        a.spatialize = a.spatializePostEffects = false;
        a.reverbZoneMix = reverbZoneMix;
        a.bypassEffects = a.bypassListenerEffects = a.bypassReverbZones = false;
        a.dopplerLevel = dopplerLevel;
        a.spread = spread;
        a.priority = priority;
        a.minDistance = minDistance;
        a.maxDistance = maxDistance;
        a.rolloffMode = volumeRolloff;
        _audios.emplace_back(a);
    }
    // The first sound waits as well: with the default periods it comes 2 to 10 seconds after
    // awake, not at once.
    _timeUntilNextSFX = SfxRandom::Range(periodMin, periodMax);
}

void VariantInstanceAudioSources::update() {
    LevelContext* level = LevelContext::Current();
    // Ambience goes on in the menu: a pause counts on the real clock.
    bool realClock = !level || level->IsPaused();
    // Without a level there is no pause to ask about, so the real clock counts then too.
    _timeUntilNextSFX -= realClock ? frost::Time::unscaledDeltaTime() : frost::Time::deltaTime();
    if (_timeUntilNextSFX <= 0) {
        PlayOneShot();
        // The wait is set anew, not added to the remainder, so a long frame gives one sound and no
        // burst: 0.1 seconds left in a 0.5 second frame plays once, and the 0.4 seconds over are
        // dropped.
        _timeUntilNextSFX = SfxRandom::Range(periodMin, periodMax);
    }
}

void VariantInstanceAudioSources::PlayOneShot() {
    if (_audios.empty()) return;
    frost::AudioSource* a =
        _audios[static_cast<size_t>(SfxRandom::Index(static_cast<int>(_audios.size())))].get();
    // If the picked source was destroyed, this round stays silent; update() still draws the next
    // wait.
    if (!a) return;
    a->pitch = SfxRandom::Range(pitchMin, pitchMax);
    a->volume = SfxRandom::Range(volumeMin, volumeMax);
    a->panStereo = SfxRandom::Range(stereoPanMin, stereoPanMax);
    a->play();
}

}  // namespace VELKT::SFX
