// The mix as it comes out of OpenAL's loopback device: levels, panning and
// pitch measured in the rendered samples, not read back from settings.
#include "engine/audio/AudioComponents.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace frost;

namespace {

// At 48 kHz one cycle takes 48 samples, so a measurement of 4800 frames holds 100 whole cycles and
// its level does not depend on where in the wave it begins.
constexpr float kTone = 1000.0f;

// A steady mono sine clip, so a level or a frequency reads off directly.
void addTone(const char* name, float seconds) {
    // The peak of 16000 is just under half of what 16 bits hold, so two such tones in step add up
    // to 32000 and still fit without clipping.
    auto clip = std::make_shared<ClipSamples>();
    clip->channels = 1;
    clip->sampleRate = 48000;
    clip->samples.resize(size_t(seconds * 48000));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = int16_t(16000 * std::sin(2 * 3.14159265 * kTone * double(i) / 48000.0));
    AudioClips::add(name, clip);
}

// Root-mean-square level of the two channels. both() averages their power, not their amplitude:
// 0.3 and 0.3 give 0.3, while 0.4 and 0 give about 0.28.
struct Levels {
    float left = 0, right = 0;
    float both() const { return std::sqrt(0.5f * (left * left + right * right)); }
};

class Loopback : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        AudioClips::clear();
        AudioListener::setPaused(false);
        AudioListener::setVolume(1);
        addTone("Tone", 3.0f);
        std::string error;
        // Loopback mode produces samples only when asked for them, so the tests need no sound card
        // and do not depend on real time.
        out = OpenAlOutput::open(OpenAlOutput::Mode::Loopback, budget(), error);
        // A fatal failure here makes the test framework skip the test body, which would otherwise
        // use an empty output.
        ASSERT_TRUE(out) << error;
        scene.createObject("Listener").addComponent<AudioListener>();
    }
    // Number of voices the output may play at once. It is called from SetUp(), when the fixture is
    // fully constructed, so an override in a derived fixture takes effect; a call from the
    // constructor would miss it.
    virtual int budget() const { return 8; }

    // Starts a looping tone, so no measurement runs off its end. A spatialBlend of 1 places it by
    // position and 0 plays it flat. Callers may change settings after this returns, because they
    // are picked up at the next update.
    AudioSource& tone(Vec3 position, float spatialBlend = 1) {
        Object& o = scene.createObject("Tone");
        o.setPosition(position);
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = "Tone";
        s.loop = true;
        s.spatialBlend = spatialBlend;
        s.play();
        return s;
    }

    // Brings OpenAL in line, lets its gain ramps settle, then measures 0.1 s.
    std::vector<float> render() {
        // No frame loop runs in these tests. Changes to sources, listener or mixer reach the
        // output through this one call, so they can be heard from the next measurement on.
        out->update(scene, 1.0f / 60.0f);
        std::vector<float> samples;
        out->render(2400, samples);
        // The first 2400 frames, 0.05 s, are thrown away as settling time. This call has to
        // replace them in the vector, not append, because frequency() counts on exactly 0.1 s.
        out->render(4800, samples);
        return samples;
    }
    Levels measure() {
        std::vector<float> s = render();
        Levels l;
        // Samples are interleaved left, right, so the index moves by whole frames of two.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            l.left += s[i] * s[i];
            l.right += s[i + 1] * s[i + 1];
        }
        // Half the sample count is the number of frames, which is what each channel's sum is
        // averaged over.
        float n = float(s.size() / 2);
        l.left = std::sqrt(l.left / n);
        l.right = std::sqrt(l.right / n);
        return l;
    }
    // Counts sign changes in the left channel, two to a cycle: 200 of them in 0.1 s mean 1000 Hz.
    // One crossing more or less shifts the result by 5 Hz, so the tolerance of 30 used below
    // allows for six.
    float frequency() {
        std::vector<float> s = render();
        int crossings = 0;
        for (size_t i = 2; i < s.size(); i += 2)
            if ((s[i - 2] < 0) != (s[i] < 0)) ++crossings;
        return float(crossings) / 2.0f / 0.1f;
    }

    // Declared before the output, so it is destroyed after it, and the sources still exist while
    // the output shuts down.
    Scene scene{"loopback"};
    std::unique_ptr<OpenAlOutput> out;
};

TEST_F(Loopback, RollOffCurvesAtMinTwiceMinAndMaxDistance) {
    struct Case {
        AudioSource::RolloffMode mode;
        float atMin, atTwiceMin, atMax;
    };
    // Expected gains at 2, 4 and 20. Logarithmic is 2 / distance. Linear loses 2 / 18 by distance
    // 4. The custom line falls by 0.8 over the full range, so 2 / 20 gives 1 - 0.08 = 0.92 and 4 /
    // 20 gives 0.84.
    const float minD = 2, maxD = 20;
    // Custom: gain over distance / maxDistance, a straight line from 1 to 0.2.
    const Case cases[] = {{AudioSource::RolloffMode::Logarithmic, 1.0f, 0.5f, 0.1f},
                          {AudioSource::RolloffMode::Linear, 1.0f, 1.0f - 2.0f / 18.0f, 0.0f},
                          {AudioSource::RolloffMode::Custom, 0.92f, 0.84f, 0.2f}};
    for (const Case& c : cases) {
        // A hair in front of the listener instead of exactly on it, so the source has a direction.
        AudioSource& s = tone({0, 0, 0.001f});
        s.rolloffMode = c.mode;
        s.minDistance = minD;
        s.maxDistance = maxD;
        // Both tangents equal the slope between the keys, (0.2 - 1) / 1 = -0.8, which makes the
        // curve a straight line.
        s.customRolloff = AnimationCurve({{0, 1, -0.8f, -0.8f}, {1, 0.2f, -0.8f, -0.8f}});
        s.spatialBlend = 0;  // same pan for the reference: straight ahead
        // Dividing by this flat level cancels the tone's own loudness and the centre pan, leaving
        // the distance gain alone.
        float reference = measure().both();
        s.spatialBlend = 1;
        const float distances[] = {minD, 2 * minD, maxD},
                    expected[] = {c.atMin, c.atTwiceMin, c.atMax};
        for (int i = 0; i < 3; ++i) {
            s.object().setPosition({0, 0, distances[i]});  // ahead: the pan stays centred
            // Checks the formula first and the rendered sound after it, so a failure shows whether
            // the gain is computed wrongly or does not reach the mix.
            EXPECT_NEAR(s.distanceGain(distances[i]), expected[i], 1e-4f)
                << int(c.mode) << " at " << distances[i];
            EXPECT_NEAR(measure().both() / reference, expected[i], 0.02f)
                << int(c.mode) << " at " << distances[i];
        }
        // Removed at once, or its tone would sound in the next case's reference.
        scene.destroyImmediate(s.object());
    }
}

TEST_F(Loopback, ASourceOnTheRightIsLouderOnTheRight) {
    AudioSource& s = tone({5, 0, 0});
    Levels l = measure();
    EXPECT_GT(l.right, 3 * l.left);
    // Turning the listener round puts it on the left.
    scene.findComponent<AudioListener>()->object().setEulerAngles({0, 180, 0});
    l = measure();
    EXPECT_GT(l.left, 3 * l.right);
    // A flat source follows its stereo pan instead.
    s.spatialBlend = 0;
    // The source still stands at x = 5 and the listener is turned back to face ahead, so position
    // alone would put it on the right. Sound on the left can only come from the pan.
    s.panStereo = -1;
    scene.findComponent<AudioListener>()->object().setEulerAngles({0, 0, 0});
    l = measure();
    EXPECT_GT(l.left, 3 * l.right);
}

TEST_F(Loopback, MixerGroupVolumesInDecibelsReachTheMix) {
    auto& mixer = scene.createObject("Mixer").addComponent<AudioMixer>();
    mixer.groups = {{"Master", "", 0, 1}, {"SFX", "Master", 0, 1}};
    mixer.exposedParameters = {{"SFXVolume", 0, "SFX", AudioMixer::Property::Volume},
                               {"MasterVolume", 0, "Master", AudioMixer::Property::Volume}};
    AudioSource& s = tone({0, 0, 0}, 0);
    s.outputMixerGroup = "SFX";
    float full = measure().both();
    // Guards the divisions below: a silent mix would make the ratios meaningless.
    ASSERT_GT(full, 0.1f);
    struct Case {
        float sfx, master, expected;
    };
    // A group's decibels add to its parent's, and the sum becomes a factor of 10^(dB / 20): -15
    // gives 0.1778, -6 under -6 is -12 and gives 0.2512, and -20 on the parent alone gives 0.1.
    const Case cases[] = {{-15, 0, 0.1778f}, {-6, -6, 0.2512f}, {0, -20, 0.1f}};
    for (const Case& c : cases) {
        mixer.setFloat("SFXVolume", c.sfx);
        mixer.setFloat("MasterVolume", c.master);
        EXPECT_NEAR(measure().both() / full, c.expected, 0.01f)
            << c.sfx << " dB under " << c.master << " dB";
    }
    // The parent goes back to 0 dB first, so the silence that follows comes from the child group
    // alone.
    mixer.setFloat("MasterVolume", 0);
    mixer.setFloat("SFXVolume", -80);
    EXPECT_LT(measure().both(), 1e-4f) << "-80 dB is silence";
}

TEST_F(Loopback, GroupPitchAndSourcePitchMultiply) {
    auto& mixer = scene.createObject("Mixer").addComponent<AudioMixer>();
    mixer.groups = {{"Master", "", 0, 1}, {"SFX", "Master", 0, 1}};
    mixer.exposedParameters = {{"SFXPitch", 1, "SFX", AudioMixer::Property::Pitch}};
    AudioSource& s = tone({0, 0, 0}, 0);
    s.outputMixerGroup = "SFX";
    EXPECT_NEAR(frequency(), kTone, 30);
    mixer.setFloat("SFXPitch", 0.5f);
    EXPECT_NEAR(frequency(), 500, 30);
    // The group's 0.5 is still set, so the factors combine to 0.75 and the tone reads 750 Hz.
    s.pitch = 1.5f;
    EXPECT_NEAR(frequency(), 750, 30);
}

TEST(Doppler, ApproachRaisesAndRetreatLowersThePitch) {
    const float c = AudioMixdown::kSpeedOfSound;
    // The source is 10 ahead of the listener, so a source velocity along -z approaches and one
    // along +z retreats. At a tenth of the speed of sound this gives 1 / 0.9 = 1.11 and 1 / 1.1 =
    // 0.91. A listener moving towards the source gives 1.1.
    Vec3 ahead{0, 0, 10};
    EXPECT_NEAR(AudioMixdown::dopplerFactor(1, ahead, {0, 0, -c / 10}, {}), c / (c - c / 10),
                1e-4f);
    EXPECT_NEAR(AudioMixdown::dopplerFactor(1, ahead, {0, 0, c / 10}, {}), c / (c + c / 10), 1e-4f);
    EXPECT_NEAR(AudioMixdown::dopplerFactor(1, ahead, {}, {0, 0, c / 10}), (c + c / 10) / c, 1e-4f);
    EXPECT_FLOAT_EQ(AudioMixdown::dopplerFactor(0, ahead, {0, 0, -50}, {}), 1.0f)
        << "doppler level 0";
    EXPECT_FLOAT_EQ(AudioMixdown::dopplerFactor(1, ahead, {5, 0, 0}, {}), 1.0f)
        << "passing sideways";
    // This speed lies far beyond that of sound, where the plain formula's divisor turns negative.
    // The factor is held to about 2 instead.
    EXPECT_LT(AudioMixdown::dopplerFactor(1, ahead, {0, 0, -1e6f}, {}), 2.01f)
        << "a teleport is capped";
}

// Room for two voices only, so a third source has to compete for one.
class SmallBudget : public Loopback {
  protected:
    int budget() const override { return 2; }
};

TEST_F(SmallBudget, ThePriorityVoicesPlayAndANewerImportantOneSteals) {
    AudioSource& a = tone({0, 0, 0}, 0);
    AudioSource& b = tone({0, 0, 0}, 0);
    AudioSource& c = tone({0, 0, 0}, 0);
    // The lower number wins. All three are already started, so the ranking is made at the update
    // and not when play() is called.
    a.priority = 10;
    b.priority = 20;
    c.priority = 200;
    Levels two = measure();
    EXPECT_EQ(out->voicesPlaying(), 2);
    // The source that lost stays in the voice list with its real flag off.
    for (const MixVoice& v : out->mixdown().voices()) EXPECT_EQ(v.real, v.source.get() != &c);
    // Silencing the lesser kept one shows that the third is not in the mix.
    b.mute = true;
    // Two equal tones in step add up, so muting one halves the level. The muted source keeps its
    // voice; had the third one taken it over, the level would not have dropped.
    EXPECT_NEAR(measure().both(), two.both() / 2, 0.02f);
    b.mute = false;

    AudioSource& urgent = tone({0, 0, 0}, 0);
    urgent.priority = 0;
    // Called for the update inside it; the levels are not needed.
    measure();
    EXPECT_EQ(out->voicesPlaying(), 2);
    for (const MixVoice& v : out->mixdown().voices())
        EXPECT_EQ(v.real, v.source.get() == &urgent || v.source.get() == &a) << v.source->priority;
}

TEST_F(Loopback, AStoppedSourceFallsSilentAndAPausedListenerHoldsIt) {
    AudioSource& s = tone({0, 0, 0}, 0);
    EXPECT_GT(measure().both(), 0.1f);
    AudioListener::setPaused(true);
    EXPECT_LT(measure().both(), 1e-4f);
    // Set while the listener is already paused, and it brings the source back at the next update
    // without a new play().
    s.ignoreListenerPause = true;
    EXPECT_GT(measure().both(), 0.1f) << "a source that ignores the listener's pause plays on";
    AudioListener::setPaused(false);
    // The listener runs again by now, so the silence can only come from stopping.
    s.stop();
    EXPECT_LT(measure().both(), 1e-4f);
}

}  // namespace
