/*
 * Turns the scene's sources into a flat list of voices that a back end can play without knowing
 * the mixing rules. Each collect() finds the listener, derives velocities from the positions saved
 * by the previous call, computes gain, pitch and direction per source, and emits one voice for the
 * clip and one for each one-shot. A final pass ranks the voices and marks those within the budget
 * as real. The saved positions are the state that links calls, so collect() should run once per
 * frame with that frame's dt.
 */
#include "engine/audio/AudioMixdown.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace frost {

Vec3 AudioMixdown::panDirection(const AudioSource& s, Vec3 toSource) {
    float pan = clamp(s.panStereo, -1.0f, 1.0f);
    // A unit vector on the front half circle: pan 0.6 gives (0.6, 0, -0.8), so panning moves the
    // sound sideways without changing its distance.
    Vec3 flat{pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - pan * pan))};
    float blend = clamp01(s.spatialBlend);
    if (blend <= 0.0f) return flat;

    float length = glm::length(toSource);
    // A source on top of the listener has no direction, so it counts as straight ahead instead of
    // dividing by zero.
    Vec3 d = length > 1e-5f ? toSource / length : Vec3{0, 0, 1};
    // Spread widens a point into an arc: at 180 degrees it has no side left.
    float narrow = std::cos(glm::radians(clamp(s.spread, 0.0f, 360.0f)) * 0.5f);
    // Narrowing shrinks the sideways and vertical parts, and z is then rebuilt to restore unit
    // length. A source directly to the right with a spread of 120 degrees gets x = cos 60 = 0.5
    // and z = -0.866. The sign of z flips because the input has z ahead and the output -z ahead.
    Vec3 spatial{d.x * narrow, d.y * narrow, 0.0f};
    float ahead = std::sqrt(std::max(0.0f, 1.0f - spatial.x * spatial.x - spatial.y * spatial.y));
    spatial.z = d.z >= 0.0f ? -ahead : ahead;

    Vec3 mixed = flat * (1.0f - blend) + spatial * blend;
    float m = glm::length(mixed);
    // The two directions can cancel, as with pan 0, blend 0.5 and a source directly behind; the
    // result is then straight ahead.
    return m > 1e-5f ? mixed / m : Vec3{0, 0, -1};
}

float AudioMixdown::dopplerFactor(float level, Vec3 toSource, Vec3 sourceVelocity,
                                  Vec3 listenerVelocity) {
    float length = glm::length(toSource);
    if (level <= 0.0f || length < 1e-4f) return 1.0f;
    Vec3 u = toSource / length;
    float limit = kSpeedOfSound * 0.5f;  // a teleport is not a sonic boom
    // Both speeds are measured along the line from listener to source. A listener moving toward
    // the source raises the pitch, and a source moving away lowers it: receding at 34.3 with level
    // 1 gives 343 / 377.3, about 0.91. The limit keeps the divisor positive and the factor between
    // 1/3 and 3.
    float vl = clamp(glm::dot(listenerVelocity, u) * level, -limit, limit);
    float vs = clamp(glm::dot(sourceVelocity, u) * level, -limit, limit);
    return (kSpeedOfSound + vl) / (kSpeedOfSound + vs);
}

const std::vector<MixVoice>& AudioMixdown::collect(const Scene& scene, float dt) {
    voices_.clear();
    nextPositions_.clear();

    Vec3 listenerPos{0.0f};
    Quat listenerRot{1, 0, 0, 0};
    // The first active listener wins; without one the scene is heard from the origin, unrotated.
    for (AudioListener* l : scene.findComponents<AudioListener>()) {
        if (!l->isActiveAndEnabled()) continue;
        listenerPos = l->object().position();
        listenerRot = l->object().rotation();
        break;
    }
    Vec3 listenerVel{0.0f};
    if (haveListener_ && dt > 0.0f) listenerVel = (listenerPos - lastListener_) / dt;
    lastListener_ = listenerPos;
    haveListener_ = true;
    Quat toListener = glm::inverse(listenerRot);

    const AudioMixer* mixer = scene.findComponent<AudioMixer>();
    bool listenerPaused = AudioListener::paused();

    for (AudioSource* s : scene.findComponents<AudioSource>()) {
        if (!s->isActiveAndEnabled()) continue;
        // A paused play keeps its voice in the list, so the back end can hold it instead of
        // treating it as ended.
        bool hasClip = s->clipSounding() || (s->isPaused() && s->playSerial() != 0);
        if (!hasClip && s->oneShots().empty()) continue;

        Vec3 pos = s->object().position();
        Vec3 vel{0.0f};
        if (auto it = lastPositions_.find(s); it != lastPositions_.end() && dt > 0.0f)
            vel = (pos - it->second) / dt;
        // Only sources that reach this point are remembered. One that falls silent drops out at
        // the swap below and starts again with zero velocity.
        nextPositions_[s] = pos;

        Vec3 rel = pos - listenerPos;
        Vec3 local = toListener * rel;  // engine axes: z ahead
        float blend = clamp01(s->spatialBlend);
        float gain = s->mute ? 0.0f : s->volume;
        if (mixer) gain *= mixer->groupGain(s->outputMixerGroup);
        if (!s->ignoreListenerVolume) gain *= AudioListener::volume();
        // Blend fades the roll-off in: a distance gain of 0.25 at blend 0.5 gives a factor of
        // 0.625.
        gain *= 1.0f + (s->distanceGain(glm::length(rel)) - 1.0f) * blend;

        float pitch = std::fabs(s->pitch) * (mixer ? mixer->groupPitch(s->outputMixerGroup) : 1.0f);
        pitch *= dopplerFactor(s->dopplerLevel * blend, rel, vel, listenerVel);
        pitch = std::max(pitch, 0.01f);

        Vec3 dir = panDirection(*s, local);
        bool paused = s->isPaused() || (listenerPaused && !s->ignoreListenerPause);

        MixVoice v;
        v.source = Ref<AudioSource>(s);
        v.pitch = pitch;
        v.direction = dir;
        v.paused = paused;
        v.priority = s->priority;
        if (s->playSerial() != 0 && (s->clipSounding() || s->isPaused()) && !s->clip.empty()) {
            // Clip plays get even keys and one-shots odd ones, so play 7 becomes 14 and one-shot 8
            // becomes 17, and the two kinds cannot collide.
            v.key = s->playSerial() * 2;
            v.clip = s->clip;
            v.offset = s->time();
            v.gain = gain;
            v.loop = s->loop;
            voices_.push_back(v);
        }
        for (const AudioSource::Voice& one : s->oneShots()) {
            v.key = one.id * 2 + 1;
            v.clip = one.clip;
            v.offset = one.time;
            v.gain = gain * one.volumeScale;
            v.loop = false;
            voices_.push_back(v);
        }
    }
    lastPositions_.swap(nextPositions_);

    // Most important first (lower priority number), then the loudest.
    std::vector<size_t> order(voices_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices leaves voices_ in collection order, and the stable sort keeps equal voices
    // in that order too, so ties do not swap places between frames.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (voices_[a].priority != voices_[b].priority)
            return voices_[a].priority < voices_[b].priority;
        return voices_[a].gain > voices_[b].gain;
    });
    int budget = std::max(0, voiceBudget);
    for (size_t i = 0; i < order.size() && int(i) < budget; ++i) voices_[order[i]].real = true;
    return voices_;
}

}  // namespace frost
