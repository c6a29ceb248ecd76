/*
 * Plays a random clip out of several. With preInstantiateSources, awake() builds one AudioSource
 * per clip and Play() picks among them; without it, Play() adds a new source to the carrier for
 * each play. A play at a position gets an object of its own in both modes. SetAudio() copies the
 * fixed settings and RandomizePitchAndVolume() draws the rest, so prepared sources follow later
 * changes to the pitch and volume ranges but keep their other settings from awake().
 */
#include "game/sfx/VariantAudioSource.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/sfx/SfxRandom.h"

namespace VELKT::SFX {

void VariantAudioSource::reflect(frost::Fields& f) {
    f("clips", clips)("preInstantiateSources", preInstantiateSources)("playOnAwake", playOnAwake)(
        "loop", loop);
    f("attachedObject", attachedObject)("outputAudioMixerGroup", outputAudioMixerGroup)("priority",
                                                                                        priority);
    f("volumeMin", volumeMin)("volumeMax", volumeMax)("pitchMin", pitchMin)("pitchMax", pitchMax);
    f("stereoPan", stereoPan)("spatialBlend", spatialBlend)("reverbZoneMix", reverbZoneMix);
    f("dopplerLevel", dopplerLevel)("spread", spread)("volumeRolloff", volumeRolloff);
    f("minDistance", minDistance)("maxDistance", maxDistance);
}

frost::Object& VariantAudioSource::Carrier() const {
    frost::Object* carrier = attachedObject.get();
    return carrier ? *carrier : object();
}

void VariantAudioSource::SetAudio(frost::AudioSource& a) const {
    a.playOnAwake = false;
    a.loop = loop;
    a.outputMixerGroup = outputAudioMixerGroup;
    a.ignoreListenerVolume = false;
    a.ignoreListenerPause = false;
    a.velocityUpdateMode = frost::AudioSource::VelocityUpdateMode::Auto;
    a.panStereo = stereoPan;
    a.spatialBlend = spatialBlend;
    // Any blend above 0 turns spatialization on; only a fully flat sound goes without it.
    a.spatialize = spatialBlend > 0;
    a.spatializePostEffects = spatialBlend > 0;
    a.reverbZoneMix = reverbZoneMix;
    a.bypassEffects = a.bypassListenerEffects = a.bypassReverbZones = false;
    a.dopplerLevel = dopplerLevel;
    a.spread = spread;
    a.priority = priority;
    a.minDistance = minDistance;
    a.maxDistance = maxDistance;
    a.rolloffMode = volumeRolloff;
    // The upper ends serve as the values when both ranges are closed; otherwise
    // RandomizePitchAndVolume() replaces them before the play.
    a.pitch = pitchMax;
    a.volume = volumeMax;
}

void VariantAudioSource::RandomizePitchAndVolume(frost::AudioSource& a) const {
    // A closed range, such as 1 to 1, gives its value without drawing a random number.
    a.pitch = pitchMin != pitchMax ? SfxRandom::Range(pitchMin, pitchMax) : pitchMax;
    a.volume = volumeMin != volumeMax ? SfxRandom::Range(volumeMin, volumeMax) : volumeMax;
}

void VariantAudioSource::awake() {
    if (preInstantiateSources) {
        for (const std::string& clip : clips) {
            auto& audio = Carrier().addComponent<frost::AudioSource>();
            audio.clip = clip;
            SetAudio(audio);
            _audios.emplace_back(audio);
        }
    }
    // Must come after the sources are built: Play() returns silently while _audios is empty.
    if (playOnAwake) PlayOneShot();
}

void VariantAudioSource::onDestroy() {
    // The sources may sit on attachedObject, which does not have to end with this component, so
    // they are destroyed one by one. Those already gone read as null and are skipped.
    for (auto& audio : _audios)
        if (frost::AudioSource* a = audio.get()) a->scene().destroy(*a);
    _audios.clear();
}

void VariantAudioSource::Play(float delay) {
    if (preInstantiateSources) {
        if (_audios.empty()) return;
        frost::AudioSource* a =
            _audios[static_cast<size_t>(SfxRandom::Index(static_cast<int>(_audios.size())))].get();
        // The picked source may have been destroyed since awake(); the play is then dropped and no
        // other variant is tried.
        if (!a) return;
        RandomizePitchAndVolume(*a);
        a->playDelayed(delay);
        return;
    }
    if (clips.empty()) return;
    const std::string& clip =
        clips[static_cast<size_t>(SfxRandom::Index(static_cast<int>(clips.size())))];
    auto& a = Carrier().addComponent<frost::AudioSource>();
    // The removal time counts the delay too: a 3 second clip delayed by 1 second is scheduled to
    // go after 4. A looping source gets no removal time.
    if (!loop) scene().destroy(a, frost::AudioClips::length(clip) + delay);
    a.clip = clip;
    SetAudio(a);
    if (volumeMin != volumeMax || pitchMin != pitchMax) RandomizePitchAndVolume(a);
    a.playDelayed(delay);
}

void VariantAudioSource::PlayOneShot() {
    Play(0.0f);
}
void VariantAudioSource::PlayOneShot(float delay) {
    Play(delay);
}

void VariantAudioSource::PlayOneShot(frost::Vec3 position) {
    // This path reads clips directly, so it ignores the prepared sources and attachedObject.
    if (clips.empty()) return;
    const std::string& clip =
        clips[static_cast<size_t>(SfxRandom::Index(static_cast<int>(clips.size())))];
    frost::Object& o = scene().createObject(clip);
    o.setPosition(position);
    // Destroys the whole object, not just the source, since the object was made for this one play.
    if (!loop) scene().destroy(o, frost::AudioClips::length(clip));
    auto& a = o.addComponent<frost::AudioSource>();
    a.clip = clip;
    SetAudio(a);
    RandomizePitchAndVolume(a);
    a.play();
}

}  // namespace VELKT::SFX
