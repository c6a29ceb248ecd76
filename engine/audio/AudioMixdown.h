// What the scene's sources sound like this frame, worked out by us so every
// back end (and a test) hears the same: gain from volume, mixer group,
// listener volume and our own roll-off; pitch from source, group and Doppler;
// a listener-relative direction from stereo pan, spatial blend and spread;
// and which voices are real under a voice budget, by priority then loudness.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace frost {

class Scene;

struct MixVoice {
    uint64_t key = 0;  // one play of a clip or one one-shot; stable while it sounds
    Ref<AudioSource> source;
    std::string clip;
    float offset = 0.0f;  // seconds into the clip now
    float gain = 0.0f;    // linear, everything applied
    float pitch = 1.0f;
    Vec3 direction{0, 0, -1};  // listener space, OpenAL axes: x right, y up, -z ahead
    bool loop = false;
    bool paused = false;
    int priority = 128;
    bool real = false;  // within the voice budget
};

class AudioMixdown {
  public:
    static constexpr float kSpeedOfSound = 343.0f;

    int voiceBudget = 32;

    // The voices of every active, enabled source of the scene; `dt` seconds
    // since the last call give the velocities for Doppler (0: none).
    const std::vector<MixVoice>& collect(const Scene& scene, float dt);
    const std::vector<MixVoice>& voices() const { return voices_; }

    // The single-source rules, for tests and tools. `toSource` is the source's
    // position relative to the listener in listener space (x right, y up, z ahead).
    static Vec3 panDirection(const AudioSource& source, Vec3 toSource);
    static float dopplerFactor(float level, Vec3 listenerToSource, Vec3 sourceVelocity,
                               Vec3 listenerVelocity);

  private:
    std::vector<MixVoice> voices_;
    std::unordered_map<const void*, Vec3> lastPositions_, nextPositions_;
    Vec3 lastListener_{0.0f};
    bool haveListener_ = false;
};

}  // namespace frost
