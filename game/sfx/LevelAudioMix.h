// The level's music and audio mix, driven by the level controller every
// frame: effects pitch follows slow motion, effects fade out while paused,
// the player's volumes, two wind loops blended by the wind, and two-layer
// music whose intense layer joins when the wind is high.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

#include <string>
#include <vector>

namespace frost {
class AudioMixer;
class AudioSource;
}  // namespace frost

namespace VELKT {

class SaveData;

struct SlowMotionMixerSetup {
    std::string name;
    float intensity = 1;
    void reflect(frost::Fields& f) { f("name", name)("intensity", intensity); }
};

struct MusicSetup {
    std::string baseClip, intenseClip;
    void reflect(frost::Fields& f) { f("baseClip", baseClip)("intenseClip", intenseClip); }
};

class LevelAudioMix {
  public:
    // What the controller knows this frame.
    struct Frame {
        bool paused = false;
        float timeScale = 1;  // the engine's (the slow-motion scale when not paused)
        float windStrength = 1, baseWindStrength = 1;
        bool gameStarted = false;
        bool startingGame = false;             // the menu's start countdown
        float sfxVolume = 1, musicVolume = 1;  // the player's settings, 0..1
        float realDelta = 0;
        double realTime = 0;
    };

    static constexpr float MUTED_DB = -80;
    static constexpr float INTENSE_WIND_LEVEL = 0.75f;

    frost::Ref<frost::AudioMixer> masterMixer;
    std::vector<SlowMotionMixerSetup> timeScalePitchParameters;
    std::vector<std::string> muteInPauseParameters, onlySfxVolumeParameters;
    std::vector<MusicSetup> musicSetup;
    frost::Ref<frost::AudioSource> musicAudio, musicIntenseAudio;
    float musicVolumePercentageInPause = 0.25f;
    frost::Ref<frost::AudioSource> ambientCalm, ambientIntense;
    frost::AnimationCurve ambientCalmVolume, ambientIntenseVolume;

    static inline int _previousMusicIndex = -1;

    void reflect(frost::Fields& f);

    // Track choice at scene start: track 0 for a first game.
    void SceneStart(const SaveData* saveData);
    int GetRandomMusicIndex() const;
    void GameStart(float musicVolume);
    void Update(const Frame& frame);

    // The effects level for a volume setting: 0 dB at 1, -80 dB at 0.
    static float SfxVolumeDecibels(float sfxVolume);
    static float WindLevel(float windStrength, float baseWindStrength);

    float SfxTimePitch() const { return _sfxTimePitch; }
    float SfxVolume() const { return _sfxVolume; }
    int MusicIndex() const { return _musicIndex; }

  private:
    void Music(const Frame& frame, float k);

    float _sfxTimePitch = 1;
    float _sfxVolume = 1;
    float _musicVolume = 1, _musicIntenseVolume = 1;
    double _musicIntenseCanGoCalmTime = 0;
    int _musicIndex = -1;
};

}  // namespace VELKT
