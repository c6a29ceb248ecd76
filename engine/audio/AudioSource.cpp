/*
 * Simulates playback as time alone: a play head for the clip, a countdown before it, and a list of
 * one-shots with heads of their own. Enabling may start the clip, lateUpdate() feeds the chosen
 * clock into advance(), and disabling stops everything. Starts and stops take fresh serials from
 * one shared counter, which is how a mixer polling this state notices a restart or a stop between
 * two frames. Clip lengths come from AudioClips, so no decoded samples are needed here.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <set>

namespace frost {

// Process-wide, so a serial names one play of one source.
static uint64_t nextSerial() {
    static uint64_t serial = 0;
    // Counting starts at 1, which leaves 0 free to mean that a source has never played.
    return ++serial;
}

// Once per clip name: a missing clip is a content fault, not a per-frame event.
static void warnIfUnknown(const std::string& clip) {
    static std::set<std::string, std::less<>> warned;
    // insert() reports whether the name is new, so it both tests and records in one step.
    if (AudioClips::contains(clip) || !warned.insert(clip).second) return;
    log::warning("AudioSource: unknown clip '" + clip + "' plays as silence of length 0");
}

void AudioSource::play() {
    playDelayed(0.0f);
}

void AudioSource::playDelayed(float seconds) {
    if (clip.empty()) return;
    warnIfUnknown(clip);
    // Restarts the clip even if it is already playing; one-shots in flight are left alone.
    playing_ = true;
    paused_ = false;
    delay_ = std::max(0.0f, seconds);
    time_ = 0.0f;
    playSerial_ = nextSerial();
}

void AudioSource::playOneShot(std::string oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    warnIfUnknown(oneShotClip);
    voices_.push_back({std::move(oneShotClip), volumeScale, 0.0f, nextSerial()});
}

void AudioSource::stop() {
    // The serial moves only if there was something to stop, so calling stop() on a silent source
    // signals nothing.
    if (playing_ || !voices_.empty()) stopSerial_ = nextSerial();
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
    voices_.clear();
}

void AudioSource::pause() {
    // Pausing a silent source has no effect, so a later play is not caught by a stale flag.
    if (playing_ || !voices_.empty()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !voices_.empty());
}

void AudioSource::setTime(float seconds) {
    float length = clipLength();
    time_ = clamp(seconds, 0.0f, length);
    // A mixer reads the head when it starts a voice, so a seek takes a new serial to have the clip
    // started again from the new position.
    if (playing_) playSerial_ = nextSerial();
}

float AudioSource::clipLength() const {
    return AudioClips::length(clip);
}

float AudioSource::distanceGain(float distance) const {
    // Keeps 0 < lo <= hi whatever the scene data says, which the divisions below and the clamp
    // depend on.
    float lo = std::max(minDistance, 1e-4f), hi = std::max(maxDistance, lo);
    switch (rolloffMode) {
        case RolloffMode::Logarithmic:
            // With a minimum of 2 and a maximum of 100, distance 1 gives 1, distance 10 gives 0.2,
            // and anything past 100 stays at 0.02.
            return lo / clamp(distance, lo, hi);
        case RolloffMode::Linear:
            // Equal limits leave no slope to divide by, so the gain becomes a step at that
            // distance.
            return hi > lo ? 1.0f - clamp01((distance - lo) / (hi - lo))
                           : (distance <= lo ? 1.0f : 0.0f);
        case RolloffMode::Custom:
            return customRolloff.keys().empty() ? 1.0f
                                                : clamp01(customRolloff.evaluate(distance / hi));
    }
    return 1.0f;
}

void AudioSource::advance(float dt) {
    if (paused_ || dt <= 0.0f) return;
    if (AudioListener::paused() && !ignoreListenerPause) return;
    float rate = std::fabs(pitch);

    if (playing_) {
        float run = dt;
        // The delay uses up part of the step and the rest moves the head: 0.03 s of delay in a
        // 0.05 s step leaves 0.02 s of playback, so the start does not slip to the next frame.
        if (delay_ > 0.0f) {
            float wait = std::min(delay_, run);
            delay_ -= wait;
            run -= wait;
        }
        if (delay_ <= 0.0f && run > 0.0f) {
            float length = clipLength();
            time_ += run * rate;
            if (time_ >= length) {
                if (loop && length > 0.0f) {
                    // fmod handles a step that spans several loops: a head at 0.25 s in a clip of
                    // 0.1 s lands at 0.05 s.
                    time_ = std::fmod(time_, length);
                } else if (!loop) {
                    playing_ = false;
                    time_ = 0.0f;
                } else {
                    time_ = 0.0f;  // a looping clip of no length stays on, silent
                }
            }
        }
    }
    // One-shots ignore the clip's delay but share its pitch. One whose clip is unknown has length
    // 0 and goes at the first advance.
    for (Voice& v : voices_) v.time += dt * rate;
    std::erase_if(voices_, [](const Voice& v) { return v.time >= AudioClips::length(v.clip); });
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::lateUpdate() {
    advance(useScaledTime ? Time::deltaTime() : Time::unscaledDeltaTime());
}

void AudioSource::reflect(Fields& f) {
    // Only settings are reflected; the play head, delay, serials and one-shots are run-time state.
    f("clip", clip)("outputMixerGroup", outputMixerGroup)("volume", volume)("pitch", pitch)("loop",
                                                                                            loop);
    f("mute", mute)("playOnAwake", playOnAwake)("useScaledTime", useScaledTime)("priority",
                                                                                priority);
    f("panStereo", panStereo)("spatialBlend", spatialBlend)("spatialize", spatialize);
    f("spatializePostEffects", spatializePostEffects)("reverbZoneMix", reverbZoneMix);
    f("dopplerLevel", dopplerLevel)("spread", spread)("minDistance", minDistance)("maxDistance",
                                                                                  maxDistance);
    f("rolloffMode", rolloffMode)("customRolloff", customRolloff)("bypassEffects", bypassEffects);
    f("bypassListenerEffects", bypassListenerEffects)("bypassReverbZones", bypassReverbZones);
    f("ignoreListenerVolume", ignoreListenerVolume)("ignoreListenerPause", ignoreListenerPause);
    f("velocityUpdateMode", velocityUpdateMode);
}

}  // namespace frost
