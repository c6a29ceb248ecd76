// The level's mix as heard through the loopback device: the effects volume
// setting in dB, the pause fade, slow-motion pitch, the wind loops and the
// two music layers.
#include "engine/audio/AudioComponents.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/persistence/SaveData.h"
#include "game/sfx/LevelAudioMix.h"
#include "game/sfx/SfxRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace frost;
using VELKT::LevelAudioMix;

namespace {

// Feeds sine tones through a mixer to an in-memory output device and checks both the mixer
// parameters and the sound that comes out. A test changes the frame's inputs, runs the mix for
// some seconds of real time, then reads parameters, source volumes or rendered samples. The mix
// writes to the mixer and the music sources, and the device picks that up when it is updated just
// before rendering. The tones have different pitches and known lengths, so levels, frequencies and
// restarts can be predicted.
void addTone(const char* name, float hz, float seconds) {
    auto clip = std::make_shared<ClipSamples>();
    clip->sampleRate = 48000;
    clip->samples.resize(size_t(seconds * 48000));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = int16_t(16000 * std::sin(2 * 3.14159265 * hz * double(i) / 48000.0));
    AudioClips::add(name, clip);
}

// Builds the device, listener, mixer and a looping effect for each test. The music sources are
// left out until a test asks for them, so level measurements hear the effect alone.
class LevelMix : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Time::reset();
        AudioClips::clear();
        addTone("Effect", 1000, 5);
        addTone("Base", 440, 4);
        addTone("Intense", 660, 4);
        addTone("BaseLong", 440, 20);
        addTone("IntenseLong", 660, 20);
        std::string error;
        out = OpenAlOutput::open(OpenAlOutput::Mode::Loopback, 16, error);
        ASSERT_TRUE(out) << error;
        scene.createObject("Listener").addComponent<AudioListener>();
        mixer = &scene.createObject("Mixer").addComponent<AudioMixer>();
        mixer->groups = {{"Master", "", 0, 1},
                         {"SFX", "Master", 0, 1},
                         {"Ambience", "Master", 0, 1},
                         {"Music", "Master", 0, 1}};
        mixer->exposedParameters = {
            {"SFXVolume", 0, "SFX", AudioMixer::Property::Volume},
            {"SFXPitch", 1, "SFX", AudioMixer::Property::Pitch},
            {"AmbiencePitch", 1, "Ambience", AudioMixer::Property::Pitch},
            {"AmbienceVolume", 0, "Ambience", AudioMixer::Property::Volume}};
        mix.masterMixer = mixer;
        // The second value is the intensity: 1 follows the time scale fully, 0.5 takes half of the
        // change.
        mix.timeScalePitchParameters = {{"SFXPitch", 1}, {"AmbiencePitch", 0.5f}};
        mix.muteInPauseParameters = {"SFXVolume"};
        mix.onlySfxVolumeParameters = {"AmbienceVolume"};
        effect = &source("Effect", "SFX", true);
        effect->play();
        // This index is static and outlives the fixture, so without the reset a track chosen in
        // one test would influence the choice in the next.
        LevelAudioMix::_previousMusicIndex = -1;
    }

    // A spatial blend of 0 keeps the source's position out of the measured level.
    AudioSource& source(const char* clip, const char* group, bool loop) {
        auto& s = scene.createObject(clip).addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = clip;
        s.loop = loop;
        s.spatialBlend = 0;
        s.outputMixerGroup = group;
        return s;
    }
    // The volumes 0.8 and 0.6 are the full levels that the tests expect the two layers to reach.
    // The clips start empty, and the track chosen by SceneStart supplies them.
    void withMusic() {
        base = &source("", "Music", false);
        intense = &source("", "Music", false);
        base->volume = 0.8f;
        intense->volume = 0.6f;
        mix.musicAudio = base;
        mix.musicIntenseAudio = intense;
        mix.musicSetup = {{"Base", "Intense"}};
        mix.SceneStart(nullptr);
    }
    // Frames on the real clock; the sources' heads move as the engine's would.
    void run(float seconds) {
        // Rounding matters here: the division can land just under a whole number, and truncating
        // it would lose a frame.
        for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) {
            frame.realDelta = kDt;
            frame.realTime += kDt;
            mix.Update(frame);
            for (AudioSource* s : scene.findComponents<AudioSource>()) s->advance(kDt);
        }
    }
    // Returns the root mean square of the second block. The first block of 2400 frames gives the
    // device time to take up changed gains before the measured one.
    float effectLevel() {
        out->update(scene, kDt);
        std::vector<float> s;
        out->render(2400, s);
        out->render(4800, s);
        double sum = 0;
        for (float x : s) sum += double(x) * x;
        return float(std::sqrt(sum / double(s.size())));
    }
    // A level of 0 has no logarithm, so a value far below any expected one stands in. Half the
    // reference gives about -6 dB.
    float decibels(float level, float reference) {
        return level > 0 ? 20 * std::log10(level / reference) : -200;
    }

    Scene scene{"mix"};
    std::unique_ptr<OpenAlOutput> out;
    AudioMixer* mixer = nullptr;
    AudioSource* effect = nullptr;
    AudioSource *base = nullptr, *intense = nullptr;
    LevelAudioMix mix;
    LevelAudioMix::Frame frame;
};

TEST_F(LevelMix, TheEffectsSettingSetsTheEffectsGroupInDecibels) {
    run(1);
    float full = effectLevel();
    // Later levels are ratios to this one, so a silent start has to stop the test here.
    ASSERT_GT(full, 0.1f);
    struct Case {
        float setting, dB;
    };
    // The setting is not linear in decibels: 0.5 gives -15, not -40. A setting of 2 is held to the
    // same 0 dB as 1. The largest move, from -80 to 0, takes half a second, so one second of
    // running is enough.
    for (Case c : {Case{1, 0}, Case{0.5f, -15}, Case{0, -80}, Case{2, 0}}) {
        frame.sfxVolume = c.setting;
        run(1);  // the level moves at 160 dB per second
        float parameter = 0;
        mixer->getFloat("SFXVolume", parameter);
        EXPECT_FLOAT_EQ(parameter, c.dB) << c.setting;
        mixer->getFloat("AmbienceVolume", parameter);
        EXPECT_FLOAT_EQ(parameter, c.dB) << "ambience follows the setting without a fade";
        if (c.dB > -80)
            EXPECT_NEAR(decibels(effectLevel(), full), c.dB, 0.3f) << c.setting;
        else
            EXPECT_LT(effectLevel(), 1e-4f) << "silence at setting 0";
    }
}

TEST_F(LevelMix, APauseFadesTheMutedGroupsToSilenceInHalfASecond) {
    for (float setting : {1.0f, 0.5f}) {
        // Leaving the pause and running a second brings the level back up after the previous
        // round's mute, so the reference is taken at the full level for this setting.
        frame.paused = false;
        frame.sfxVolume = setting;
        run(1);
        float before = effectLevel();
        frame.paused = true;
        run(0.25f);
        EXPECT_LT(effectLevel(), before * 0.5f) << "half way down at " << setting;
        EXPECT_GT(effectLevel(), 0.0f);
        run(0.25f);
        EXPECT_FLOAT_EQ(mix.SfxVolume(), -80) << setting;
        EXPECT_LT(effectLevel(), 1e-4f);
        float ambience = 0;
        mixer->getFloat("AmbienceVolume", ambience);
        EXPECT_FLOAT_EQ(ambience, LevelAudioMix::SfxVolumeDecibels(setting))
            << "ambience is not pause-muted";
    }
}

TEST_F(LevelMix, SlowMotionLowersThePitchByEachParametersIntensity) {
    frame.timeScale = 0.25f;
    run(0.5f);
    // At one unit per second the pitch has gone from 1 to about 0.5 by now. Reaching 0.25 takes
    // 0.75 s, which the next half second covers.
    EXPECT_GT(mix.SfxTimePitch(), 0.25f) << "the pitch glides at one unit per real second";
    run(0.5f);
    float sfx = 0, ambience = 0;
    mixer->getFloat("SFXPitch", sfx);
    mixer->getFloat("AmbiencePitch", ambience);
    EXPECT_FLOAT_EQ(sfx, 0.25f);
    // Half of the drop from 1 to 0.25 is 0.375, which leaves 0.625.
    EXPECT_FLOAT_EQ(ambience, 0.625f);
    // Heard: the 1 kHz effect now sounds at 250 Hz.
    out->update(scene, kDt);
    std::vector<float> s;
    out->render(4800, s);
    out->render(9600, s);
    int crossings = 0;
    // The samples are interleaved stereo, so a step of 2 follows one channel. A tone changes sign
    // twice per period: 250 Hz over 9600 frames, or 0.2 s, gives about 100 crossings, and 100 / 2
    // / 0.2 is 250.
    for (size_t i = 2; i < s.size(); i += 2) crossings += (s[i - 2] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings / 2.0f / 0.2f, 250, 15);
    // A pause brings the pitch back to 1.
    frame.paused = true;
    // The time scale is still 0.25, so this also shows that a pause overrides slow motion.
    run(1);
    EXPECT_FLOAT_EQ(mix.SfxTimePitch(), 1);
}

TEST_F(LevelMix, TheIntenseLayerJoinsAboveWindLevelThreeQuartersAndLeavesBelow) {
    withMusic();
    frame.baseWindStrength = 1;
    // Both k values in this test fit (windStrength - 1) / 4, which puts the 0.75 threshold at a
    // strength of 4. The intense layer already plays at volume 0 below it, so it is in step when
    // it fades in.
    frame.windStrength = 3.8f;  // k = 0.7
    frame.gameStarted = true;
    run(0.5f);
    ASSERT_TRUE(base->isPlaying());
    ASSERT_TRUE(intense->isPlaying()) << "both layers start together";
    EXPECT_FLOAT_EQ(base->volume, 0.8f);
    EXPECT_FLOAT_EQ(intense->volume, 0);
    frame.windStrength = 4.2f;  // k = 0.8
    run(0.3f);
    EXPECT_NEAR(intense->volume, 0.3f, 0.02f) << "fades in at one unit per second";
    run(0.5f);
    EXPECT_FLOAT_EQ(intense->volume, 0.6f);
    frame.windStrength = 3.8f;
    run(1);
    EXPECT_FLOAT_EQ(intense->volume, 0) << "leaves below";
}

TEST_F(LevelMix, PausedMusicDropsToAQuarterAndTheIntenseLayerWaitsFiveSeconds) {
    withMusic();
    // The runs below add up to 6.5 s, longer than the 4 s clips. The second SceneStart is needed
    // to take up the replaced track list.
    mix.musicSetup = {{"BaseLong", "IntenseLong"}};  // no restart within the test
    mix.SceneStart(nullptr);
    frame.windStrength = 3.8f;
    frame.gameStarted = true;
    run(0.2f);
    frame.windStrength = 5;  // the intense layer rises from 0 at real time 0.2 s
    run(1);
    ASSERT_FLOAT_EQ(intense->volume, 0.6f);
    frame.paused = true;
    run(1);
    EXPECT_NEAR(base->volume, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(intense->volume, 0.6f) << "within 5 s of real time after it rose";
    // Real time is now 5.5 s. The wait ended at 5.2 s, five seconds after the rise at 0.2 s, so
    // 0.3 s of fading has taken the volume from 0.6 to 0.3.
    run(3.3f);
    EXPECT_NEAR(intense->volume, 0.6f - 0.3f, 0.02f) << "fading since 5.2 s";
    run(1);
    EXPECT_FLOAT_EQ(intense->volume, 0);
}

TEST_F(LevelMix, NoMusicBeforeTheGameAndBothLayersRestartWhenTheBaseEnds) {
    withMusic();
    run(1);
    EXPECT_FALSE(base->isPlaying());
    frame.startingGame = true;  // the countdown plays it, audible even while paused
    frame.paused = true;
    run(0.1f);
    EXPECT_TRUE(base->isPlaying());
    EXPECT_FLOAT_EQ(base->volume, 0.8f);
    frame.startingGame = false;
    frame.gameStarted = true;
    frame.paused = false;
    // The sources do not loop, so the restart comes from the mix. About 4.15 s have passed since
    // the start, which puts the new heads near 0.15 s.
    run(4.05f);  // the 4 s base clip ended and started again
    EXPECT_TRUE(base->isPlaying());
    EXPECT_LT(base->time(), 0.5f);
    EXPECT_NEAR(base->time(), intense->time(), 1e-4f) << "in step";
    frame.gameStarted = false;
    run(kDt);
    EXPECT_FALSE(base->isPlaying());
    EXPECT_FALSE(intense->isPlaying());
}

TEST_F(LevelMix, TrackChoiceStartsNewPlayersOnTrackZeroAndAvoidsTheLastTrack) {
    withMusic();
    mix.musicSetup = {{"Base", "Intense"}, {"Base", ""}, {"Base", "Intense"}, {"Base", ""}};
    VELKT::SaveData firstGame;
    mix.SceneStart(&firstGame);
    EXPECT_EQ(mix.MusicIndex(), 0);
    VELKT::SaveData played;
    // One level record is enough for the save to stop counting as a new player's, which opens the
    // choice to all four tracks.
    played.SetLevelRecord(0, 100, 60);
    VELKT::SFX::SfxRandom::Seed(99);
    int repeats = 0;
    for (int i = 0; i < 200; ++i) {
        int previous = LevelAudioMix::_previousMusicIndex;
        mix.SceneStart(&played);
        repeats += mix.MusicIndex() == previous;
        EXPECT_EQ(LevelAudioMix::_previousMusicIndex, mix.MusicIndex());
    }
    // If the four tracks are equally likely, five hits in a row have a chance of 1 in 1024, or
    // about 0.2 repeats in 200 starts.
    EXPECT_LE(repeats, 2) << "a repeat needs five draws in a row to hit it";
}

}  // namespace
