// A sound emitter: one clip with a play head, plus one-shot voices on top.
// The play head is simulated here so game logic runs the same with or without
// an audio device; the mixer reads the head and the settings.
//
// Clock: the real clock by default, as audio hardware plays on while the game
// is paused; useScaledTime follows the game clock instead. The head moves at
// |pitch| seconds per second; delays (playDelayed) count plain seconds on the
// same clock. A non-looping clip stops when the head passes its length (from
// AudioClips); a looping one wraps. Nothing advances while paused, nor while
// AudioListener is paused unless ignoreListenerPause is set.
//
// Like engines do: isPlaying is true from play() or playDelayed() (also during
// the delay) while the clip or any one-shot sounds; disabling the component or
// deactivating its object stops it; enabling plays when playOnAwake is set.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

#include <string>
#include <vector>

namespace frost {

class AudioSource : public Component {
  public:
    static constexpr int kExecutionOrder = 1000;

    enum class RolloffMode { Logarithmic, Linear, Custom };
    enum class VelocityUpdateMode { Auto, Fixed, Dynamic };

    struct Voice {
        std::string clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
        uint64_t id = 0;  // unique per one-shot, so a mixer can follow it
    };

    std::string clip;
    std::string outputMixerGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool useScaledTime = false;
    int priority = 128;         // 0 most important .. 256
    float panStereo = 0.0f;     // -1 left .. 1 right
    float spatialBlend = 0.0f;  // 0 flat 2D .. 1 fully 3D
    bool spatialize = false;
    bool spatializePostEffects = false;
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;
    float spread = 0.0f;  // degrees
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    AnimationCurve customRolloff;  // gain over distance / maxDistance, 0..1
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    VelocityUpdateMode velocityUpdateMode = VelocityUpdateMode::Auto;

    void play();  // from the start; needs a clip
    void playDelayed(float seconds);
    void playOneShot(std::string oneShotClip, float volumeScale = 1.0f);
    void stop();  // the clip and every one-shot
    void pause();
    void unPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const { return time_; }  // play head of the clip, seconds
    // The clip is heard now: playing, past its delay, not paused.
    bool clipSounding() const { return playing_ && !paused_ && delay_ <= 0.0f; }
    // Changes on every play(), so a mixer knows to start its voice afresh.
    uint64_t playSerial() const { return playSerial_; }
    // Changes on every stop(), so a mixer can tell a stop from a clip's end.
    uint64_t stopSerial() const { return stopSerial_; }
    void setTime(float seconds);
    float clipLength() const;
    const std::vector<Voice>& oneShots() const { return voices_; }

    // Gain from distance alone under the roll-off: 1 up to minDistance; then
    // logarithmic minDistance / d (held from maxDistance on), linear down to 0
    // at maxDistance, or the custom curve.
    float distanceGain(float distance) const;

    // Moves the play heads by dt seconds of this source's clock.
    void advance(float dt);

    void reflect(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    float delay_ = 0.0f;
    float time_ = 0.0f;
    uint64_t playSerial_ = 0, stopSerial_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace frost
