/*
 * Steps audio sources through simulated frames and checks what they report about themselves; no
 * output device is opened. The fixture registers clips as a bare name and length, which is enough
 * for a source to move its head and to know when it ends. Tests set up a source, advance it by
 * running the frame loop, then read its head, its playing flag and its one-shots. Time scale,
 * listener pause and the clip table are static state, so the fixture resets them around the tests.
 * The last tests cover distance gain, mixer parameters and loading the same components from scene
 * text.
 */
#include "engine/audio/AudioComponents.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace frost;

namespace {

// One frame at 60 Hz. The tests leave margins of a few whole frames around an expected moment
// instead of hitting it exactly.
constexpr float kDt = 1.0f / 60.0f;

class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        // The delayed-play test ends with a time scale of 0. Without a reset, game-clock sources
        // in a later test would stand still.
        Time::reset();
        AudioListener::setPaused(false);
        AudioClips::clear();
        AudioClips::add("Bell", 2.0f);
        AudioClips::add("Pop", 0.25f);
    }
    void TearDown() override {
        Time::reset();
        AudioListener::setPaused(false);
    }

    // Returns a source that the test starts itself. The object stays in the scene until it is
    // destroyed, so loops over cases remove it at the end of a pass.
    AudioSource& source(const char* clip = "Bell") {
        Object& o = scene.createObject("sound");
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = clip;
        return s;
    }
    // Runs frames for `seconds` of real time.
    void run(float seconds) {
        // Rounding matters: 1.95 s over 1/60 s is 117 frames, but the float quotient may land just
        // below that, and plain truncation would then lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i)
            loop.frame(scene, kDt);
    }

    Scene scene{"test"};
    FrameLoop loop;
};

}  // namespace

TEST_F(Audio, NonLoopingClipStopsAfterItsLengthAtItsPitch) {
    struct Case {
        float pitch, seconds;
    };
    // The clip lasts 2 s, so real playing time is 2 / pitch: 2 s at pitch 1, 1 s at pitch 2 and 4
    // s at pitch 0.5.
    for (Case c : {Case{1.0f, 2.0f}, Case{2.0f, 1.0f}, Case{0.5f, 4.0f}}) {
        AudioSource& s = source();
        s.pitch = c.pitch;
        s.play();
        // Stops three frames short of the end, then runs four, so the end is passed by one frame.
        // At pitch 2 that is 57 frames of 2/60 s, which leaves the head at 1.9 s.
        run(c.seconds - 3 * kDt);
        EXPECT_TRUE(s.isPlaying()) << c.pitch;
        EXPECT_NEAR(s.time(), 2.0f - 3 * kDt * c.pitch, 1e-3f) << c.pitch;
        run(4 * kDt);
        EXPECT_FALSE(s.isPlaying()) << c.pitch;
        // A clip that ran out leaves the head rewound to the start, not standing at its length.
        EXPECT_EQ(s.time(), 0.0f);
        scene.destroyImmediate(s.object());
    }

    AudioSource& looped = source();
    looped.loop = true;
    looped.play();
    run(5.0f);
    EXPECT_TRUE(looped.isPlaying());
    // The head wraps at the clip's length: 5 s into a 2 s loop is two full rounds plus 1 s.
    EXPECT_NEAR(looped.time(), 1.0f, 1e-3f);
}

TEST_F(Audio, PlayDelayedStartsAfterTheDelayOnTheSourcesClock) {
    struct Case {
        const char* name;
        bool scaled;
        float timeScale;
        float realStart;  // real seconds until the head moves
    };
    // The real clock ignores slow motion and pauses; the game clock does not.
    for (Case c :
         {Case{"real clock", false, 0.5f, 1.0f}, Case{"real clock paused", false, 0.0f, 1.0f},
          Case{"game clock", true, 0.5f, 2.0f}}) {
        Time::setTimeScale(c.timeScale);
        AudioSource& s = source();
        s.useScaledTime = c.scaled;
        s.playDelayed(1.0f);
        // A source waiting out its delay already counts as playing, although its head has not
        // moved.
        EXPECT_TRUE(s.isPlaying()) << c.name;
        // At half speed the game clock needs 2 s of real time for a 1 s delay. That is 120 frames:
        // after 118 the head is still at 0, and four more carry it past the start.
        run(c.realStart - 2 * kDt);
        EXPECT_TRUE(s.isPlaying()) << c.name;
        EXPECT_EQ(s.time(), 0.0f) << c.name;
        run(4 * kDt);
        EXPECT_GT(s.time(), 0.0f) << c.name;
        scene.destroyImmediate(s.object());
    }

    // A game-clock source waits forever while the game is paused.
    Time::setTimeScale(0.0f);
    AudioSource& frozen = source();
    frozen.useScaledTime = true;
    frozen.play();
    run(1.0f);
    EXPECT_EQ(frozen.time(), 0.0f);
    EXPECT_TRUE(frozen.isPlaying());
}

TEST_F(Audio, OneShotsPauseAndListenerPause) {
    AudioSource& s = source();
    s.playOneShot("Pop", 0.5f);
    s.playOneShot("Bell");
    EXPECT_TRUE(s.isPlaying());
    // Half a second outlasts the 0.25 s clip and leaves the 2 s one a quarter of the way through.
    run(0.5f);
    ASSERT_EQ(s.oneShots().size(), 1u);  // the short one is over
    EXPECT_EQ(s.oneShots()[0].clip, "Bell");

    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // Longer than the 1.5 s the one-shot has left, so it would have ended here if pausing did not
    // hold its head.
    run(2.0f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.oneShots()[0].time, 0.5f, 1e-3f);

    AudioListener::setPaused(true);
    AudioSource& menu = source("Pop");
    // This source runs through its 0.25 s while the listener is paused, and its end proves that it
    // moved. The other source's one-shot stays at 0.5 s over the same frames.
    menu.ignoreListenerPause = true;
    menu.play();
    run(0.5f);
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_NEAR(s.oneShots()[0].time, 0.5f, 1e-3f);
    AudioListener::setPaused(false);

    // Stopping discards the one-shots as well, unlike pausing, which keeps them for later.
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.oneShots().empty());
}

TEST_F(Audio, EnablingPlaysOnAwakeAndDisablingStops) {
    Object& o = scene.createObject("ambience");
    // The object is switched off first because adding a component to an active object enables it
    // at once, before the clip and loop flag could be set.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = "Bell";
    s.loop = true;
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());

    // An unknown clip is silence of no length, reported once.
    log::Capture capture;
    // Keeps the expected complaint out of the test output while the capture still counts it. The
    // fixture does not restore this setting, so the test turns it back on at its end.
    log::setEchoToStderr(false);
    AudioSource& missing = source("Nope");
    missing.play();
    missing.play();
    EXPECT_EQ(capture.count("unknown clip 'Nope'"), 1u);
    // With a length of zero, the first frame is enough to end the clip.
    run(kDt);
    EXPECT_FALSE(missing.isPlaying());
    log::setEchoToStderr(true);
}

TEST_F(Audio, RolloffGainOverDistance) {
    AudioSource& s = source();
    s.minDistance = 2.0f;
    s.maxDistance = 10.0f;
    struct Case {
        AudioSource::RolloffMode mode;
        float distance, gain;
    };
    // Logarithmic gain is minDistance / distance, held at 1 inside minDistance: 2 / 4 gives 0.5
    // and 2 / 10 gives the floor of 0.2. Linear gain falls from 1 at minDistance to 0 at
    // maxDistance: 1 - (6 - 2) / (10 - 2) gives 0.5.
    const Case cases[] = {
        {AudioSource::RolloffMode::Logarithmic, 1.0f, 1.0f},
        {AudioSource::RolloffMode::Logarithmic, 4.0f, 0.5f},
        {AudioSource::RolloffMode::Logarithmic, 50.0f, 0.2f},  // held from maxDistance on
        {AudioSource::RolloffMode::Linear, 2.0f, 1.0f},
        {AudioSource::RolloffMode::Linear, 6.0f, 0.5f},
        {AudioSource::RolloffMode::Linear, 12.0f, 0.0f},
        {AudioSource::RolloffMode::Custom, 5.0f, 0.5f},  // the curve at 5 / 10
    };
    s.customRolloff = AnimationCurve::linear(0, 1, 1, 0);
    for (const Case& c : cases) {
        s.rolloffMode = c.mode;
        EXPECT_NEAR(s.distanceGain(c.distance), c.gain, 1e-5f)
            << int(c.mode) << " at " << c.distance;
    }
}

TEST_F(Audio, MixerParametersSetGetAndClear) {
    AudioMixer& mixer = scene.createObject("mixer").addComponent<AudioMixer>();
    mixer.exposedParameters = {{"SFXVolume", 0.0f, "", AudioMixer::Property::Volume},
                               {"SFXPitch", 1.0f, "", AudioMixer::Property::Pitch}};
    // A starting value unlike the default shows that the getter really wrote 0.
    float value = 123.0f;
    EXPECT_TRUE(mixer.getFloat("SFXVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer.setFloat("SFXVolume", -80.0f));
    EXPECT_TRUE(mixer.setFloat("SFXPitch", 0.25f));
    EXPECT_TRUE(mixer.setFloat("SFXVolume", -15.0f));
    ASSERT_TRUE(mixer.getFloat("SFXVolume", value));
    EXPECT_EQ(value, -15.0f);
    // Clearing drops the value that was set and brings back the default of 0. The pitch parameter
    // keeps its 0.25, so only the named one is touched.
    EXPECT_TRUE(mixer.clearFloat("SFXVolume"));
    ASSERT_TRUE(mixer.getFloat("SFXVolume", value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(mixer.getFloat("SFXPitch", value));
    EXPECT_EQ(value, 0.25f);

    // Names the mixer does not expose are refused and read nothing.
    value = 7.0f;
    EXPECT_FALSE(mixer.setFloat("MusicVolume", -3.0f));
    EXPECT_FALSE(mixer.getFloat("MusicVolume", value));
    EXPECT_FALSE(mixer.clearFloat("MusicVolume"));
    EXPECT_EQ(value, 7.0f);
}

TEST_F(Audio, LoadsFromSceneFiles) {
    // The loader finds components by their type name, so the audio types have to be registered
    // before the text is built.
    registerAudioComponents();
    SceneLoader loader(".");
    LoadError error;
    auto built = loader.buildFromText(R"({"objects": [
        {"name": "Mixer", "components": [{"type": "AudioMixer", "fields": {
            "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master"}],
            "exposedParameters": [{"name": "SFXVolume", "defaultValue": -5}]}}]},
        {"name": "Ears", "components": [{"type": "AudioListener"}]},
        {"name": "Wind", "components": [{"type": "AudioSource", "fields": {
            "clip": "Bell", "loop": true, "outputMixerGroup": "SFX", "spatialBlend": 1,
            "rolloffMode": 1, "maxDistance": 40}}]}]})",
                                      "Test", "scenes/Test.json", error);
    ASSERT_TRUE(built) << error.message();
    // The source is expected to play after this without a call to play(). Its clip resolves
    // because the fixture registered that name.
    built->wake();
    Scene& loaded = *built->scene;
    auto* mixer = loaded.findComponent<AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(mixer->findGroup("SFX"), nullptr);
    EXPECT_EQ(mixer->findGroup("SFX")->parent, "Master");
    float volume = 0;
    EXPECT_TRUE(mixer->getFloat("SFXVolume", volume));
    EXPECT_EQ(volume, -5.0f);
    EXPECT_NE(loaded.findComponent<AudioListener>(), nullptr);
    auto* wind = loaded.findComponent<AudioSource>();
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->isPlaying());  // plays on awake by default
    // The scene text gives the mode as the number 1, so the order of the enum's values is part of
    // the file format.
    EXPECT_EQ(wind->rolloffMode, AudioSource::RolloffMode::Linear);
    EXPECT_EQ(wind->outputMixerGroup, "SFX");
    EXPECT_EQ(wind->maxDistance, 40.0f);
}
