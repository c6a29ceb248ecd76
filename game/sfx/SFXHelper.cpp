/*
 * Builds a temporary object at the given position, gives it a new audio source with the settings
 * of an existing one and plays it. The settings are copied field by field, so one that is not
 * listed here keeps its default in the copy.
 */
#include "game/sfx/SFXHelper.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace VELKT::SFX {

frost::AudioSource* SFXHelper::PlayOneShot(const frost::AudioSource& b, frost::Vec3 position) {
    frost::Scene& scene = b.scene();
    frost::Object& o = scene.createObject(b.clip);
    o.setPosition(position);
    scene.destroy(o, frost::AudioClips::length(b.clip));
    auto& a = o.addComponent<frost::AudioSource>();
    // Playback starts from the explicit play call at the end, once all the settings are in place.
    a.playOnAwake = false;
    a.outputMixerGroup = b.outputMixerGroup;
    a.ignoreListenerVolume = b.ignoreListenerVolume;
    a.ignoreListenerPause = b.ignoreListenerPause;
    a.velocityUpdateMode = b.velocityUpdateMode;
    a.panStereo = b.panStereo;
    a.spatialBlend = b.spatialBlend;
    a.spatialize = b.spatialize;
    a.spatializePostEffects = b.spatializePostEffects;
    a.reverbZoneMix = b.reverbZoneMix;
    a.bypassEffects = b.bypassEffects;
    a.bypassListenerEffects = b.bypassListenerEffects;
    a.bypassReverbZones = b.bypassReverbZones;
    a.dopplerLevel = b.dopplerLevel;
    a.spread = b.spread;
    a.priority = b.priority;
    a.minDistance = b.minDistance;
    a.maxDistance = b.maxDistance;
    a.rolloffMode = b.rolloffMode;
    a.customRolloff = b.customRolloff;
    a.clip = b.clip;
    a.pitch = b.pitch;
    a.volume = b.volume;
    a.play();
    // The scene owns the source and destroys it after the clip's length, so a caller must not keep
    // the pointer beyond that.
    return &a;
}

}  // namespace VELKT::SFX
