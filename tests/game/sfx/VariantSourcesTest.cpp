// Variant sources, the randomizer gate, ambience emitters and the in-game
// switch sounds, on the engine's play heads and the game clock.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/sfx/EnableDisableInGameSFX.h"
#include "game/sfx/SfxRandom.h"
#include "game/sfx/VariantAudioRandomizer.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/sfx/VariantInstanceAudioSources.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

using namespace frost;
using namespace VELKT::SFX;

namespace {

// Plays sound variants on a stepped game clock and checks which source starts, with what values,
// and when it goes away. Sources are either prepared when the component wakes or created per play,
// and the tests count the audio sources on an object to tell which are alive. A gate that drops
// requests, an emitter with random periods and a switch tied to the game state build on the same
// variant playback. Clips last two seconds in most tests, so expected end times follow from that
// length plus any delay.
class Variants : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Time::reset();
        AudioClips::clear();
        AudioClips::add("A", 2.0f);
        AudioClips::add("B", 2.0f);
        AudioClips::add("C", 2.0f);
        // Draws come from this shared generator, so a fixed seed makes the random tests repeat the
        // same way in each run.
        SfxRandom::Seed(7);
    }
    void TearDown() override { Time::reset(); }

    // Woken with its fields set, as a loaded one is.
    template <class T, class Setup>
    T& make(const char* name, Setup setup, Object* parent = nullptr) {
        // The object is inactive while the setup runs. Prepared sources are built from the clips
        // and mixer group on waking, so these must be set before that.
        Object& o = scene.createObject(name, parent);
        o.setActive(false);
        T& t = o.addComponent<T>();
        setup(t);
        o.setActive(true);
        return t;
    }
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) loop.frame(scene, kDt);
    }
    int count(const Object& o) const { return int(o.getComponents<AudioSource>().size()); }

    Scene scene{"variants"};
    FrameLoop loop;
};

TEST_F(Variants, PreparedSourcesDrawPitchAndVolumeOnlyWhenTheRangeIsOpen) {
    auto& v = make<VariantAudioSource>("Shot", [](VariantAudioSource& v) {
        v.clips = {"A", "B", "C"};
        v.pitchMin = v.pitchMax = 1.2f;
        v.volumeMin = 0.5f;
        v.volumeMax = 0.9f;
        v.outputAudioMixerGroup = "SFX";
    });
    ASSERT_EQ(v.Audios().size(), 3u);
    EXPECT_EQ(v.Audios()[1]->clip, "B");
    EXPECT_EQ(v.Audios()[0]->outputMixerGroup, "SFX");
    EXPECT_FALSE(v.Audios()[0]->isPlaying()) << "not playing when created";
    std::set<std::string> played;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 60; ++i) {
        v.PlayOneShot();
        for (auto& a : v.Audios()) {
            EXPECT_FLOAT_EQ(a->pitch, 1.2f) << "no draw when min and max agree";
            // A playing source whose head is still at 0 was started by the call just made. Sources
            // from earlier rounds have moved on by at least a frame, so their old volumes are not
            // counted again.
            if (a->isPlaying() && a->time() == 0) {
                played.insert(a->clip);
                lowest = std::min(lowest, a->volume);
                highest = std::max(highest, a->volume);
            }
        }
        run(kDt);
    }
    EXPECT_EQ(played.size(), 3u) << "every variant is picked";
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 0.9f);
    EXPECT_GT(highest - lowest, 0.1f) << "volumes are drawn";
}

// The source counts as playing from the call on, even while its head waits at 0 during the delay.
// Checks fall at 0.4 s, 2.35 s and 2.55 s, the last two on either side of the 2.5 s end.
TEST_F(Variants, APerPlaySourceGoesAfterItsClipAndItsDelay) {
    auto& v = make<VariantAudioSource>("Voice", [](VariantAudioSource& v) {
        v.clips = {"A"};
        v.preInstantiateSources = false;
    });
    EXPECT_EQ(count(v.object()), 0);
    v.PlayOneShot(0.5f);
    ASSERT_EQ(count(v.object()), 1);
    AudioSource* a = v.object().getComponent<AudioSource>();
    EXPECT_TRUE(a->isPlaying());
    run(0.4f);
    EXPECT_EQ(a->time(), 0) << "still waiting out the delay";
    run(1.95f);
    EXPECT_EQ(count(v.object()), 1);
    run(0.2f);
    EXPECT_EQ(count(v.object()), 0) << "2 s clip + 0.5 s delay";

    v.loop = true;
    v.PlayOneShot();
    // Five seconds is more than two lengths of the clip, so a source removed after its first pass
    // would be missed here.
    run(5);
    EXPECT_EQ(count(v.object()), 1) << "a looping one stays until its owner goes";
}

TEST_F(Variants, ThePositionFormPlaysOnAnObjectOfItsOwnThatOutlivesTheEmitter) {
    auto& v = make<VariantAudioSource>("Hit", [](VariantAudioSource& v) {
        v.clips = {"B"};
        v.preInstantiateSources = false;
    });
    // The new object carries the clip's name, which is how the test finds it. Its life is tied to
    // the clip and not to the emitter: it is still there at 1.9 s and gone at 2.1 s.
    v.PlayOneShot(Vec3{3, 0, 4});
    Object* carrier = scene.find("B");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->position(), Vec3(3, 0, 4));
    EXPECT_TRUE(carrier->getComponent<AudioSource>()->isPlaying());
    scene.destroy(v.object());
    run(1.9f);
    EXPECT_NE(scene.find("B"), nullptr);
    run(0.2f);
    EXPECT_EQ(scene.find("B"), nullptr);
}

TEST_F(Variants, PreparedSourcesOnAnotherObjectGoWithTheirOwner) {
    Object& carrier = scene.createObject("Carrier");
    auto& v = make<VariantAudioSource>("Steps", [&](VariantAudioSource& v) {
        v.clips = {"A", "B"};
        // The sources are created on the carrier, which itself survives, so the owner has to
        // remove them when it is destroyed.
        v.attachedObject = carrier;
    });
    EXPECT_EQ(count(carrier), 2);
    EXPECT_EQ(count(v.object()), 0);
    scene.destroy(v.object());
    run(kDt);
    EXPECT_EQ(count(carrier), 0);
}

TEST_F(Variants, TheRandomizerLetsThreeInFourEligibleRequestsThroughAndNeverTwoWithinItsInterval) {
    auto& sfx = make<VariantAudioSource>("Hit", [](VariantAudioSource& v) { v.clips = {"A"}; });
    auto& gate =
        make<VariantAudioRandomizer>("Gate", [&](VariantAudioRandomizer& r) { r.sfx = sfx; });
    // Far enough in the past that the first request is already eligible.
    double last = -1e9;
    int eligible = 0, played = 0;
    for (int i = 0; i < 60 * 600; ++i) {
        double now = Time::time();
        // Mirrors the gate's interval, measured from the last request that played. A request
        // dropped by chance does not start a new interval, so the next frame is eligible again. If
        // it did, the share of eligible requests played would fall well below three in four.
        bool open = now >= last + 0.5;
        eligible += open;
        if (gate.PlayOneShot()) {
            ASSERT_TRUE(open) << "played within 0.5 s at " << now;
            ++played;
            last = now;
        }
        loop.frame(scene, kDt);
    }
    EXPECT_NEAR(double(played) / eligible, 0.75, 0.03) << played << " of " << eligible;

    EXPECT_GT(eligible, 1000);
    gate.playChance = 1;
    gate.playMinInterval = 0;
    // The gate has no interval and a chance of 1 now, so two requests in the same frame both pass.
    run(0.5f);
    EXPECT_TRUE(gate.PlayOneShot());
    EXPECT_TRUE(gate.PlayOneShot()) << "a chance of exactly 1 never draws";
}

TEST_F(Variants, AnAmbienceEmitterCountsOnTheRealClockWithoutAGameAndPansAtRandom) {
    auto& e = make<VariantInstanceAudioSources>("Creaks", [](VariantInstanceAudioSources& e) {
        e.clips = {"A", "B"};
        e.periodMin = 1;
        e.periodMax = 2;
    });
    ASSERT_EQ(count(e.object()), 2);
    for (AudioSource* a : e.object().getComponents<AudioSource>()) EXPECT_EQ(a->spatialBlend, 0);
    Time::setTimeScale(0);  // a stopped game clock does not stop the ambience
    int starts = 0;
    std::set<float> pans;
    for (int i = 0; i < 60 * 20; ++i) {
        float before = e.TimeUntilNextSFX();
        run(kDt);
        // The countdown falls until a sound starts and is then drawn anew, so a rise marks a
        // start.
        if (e.TimeUntilNextSFX() > before) {
            ++starts;
            // A head under one and a half frames belongs to the source that has just started, so
            // its pan is the one drawn for this play.
            for (AudioSource* a : e.object().getComponents<AudioSource>())
                if (a->isPlaying() && a->time() < kDt * 1.5f) pans.insert(a->panStereo);
        }
    }
    // Periods of 1 to 2 s fit between 10 and 20 starts into 20 s, and the bounds allow one more on
    // each side.
    EXPECT_GE(starts, 9);
    EXPECT_LE(starts, 21);
    EXPECT_GT(pans.size(), 5u);
    for (float p : pans) EXPECT_TRUE(p >= -1 && p <= 1);
}

class InGameSwitch : public level_test::LevelFixture {};

TEST_F(InGameSwitch, SoundsOnlyWhileAGameIsGoing) {
    AudioClips::add("On", 1.0f);
    AudioClips::add("Off", 1.0f);
    wake();
    frames(2);
    // The sounds hang under an object of their own, so switching the lamp off does not deactivate
    // the sources that must play at that moment.
    Object& sounds = scene->createObject("Sounds");
    auto make = [&](const char* clip) {
        Object& o = scene->createObject(clip, &sounds);
        o.setActive(false);
        auto& v = o.addComponent<VariantAudioSource>();
        v.clips = {clip};
        o.setActive(true);
        return &v;
    };
    VariantAudioSource *on = make("On"), *off = make("Off");
    Object& lamp = scene->createObject("Lamp");
    auto& sw = lamp.addComponent<EnableDisableInGameSFX>();
    sw.startAudio = *on;
    sw.stopAudio = *off;
    auto playing = [](VariantAudioSource* v) { return v->Audios()[0]->isPlaying(); };

    // Off and then on exercises both the stop sound and the start sound, and neither may play yet.
    lamp.setActive(false);
    lamp.setActive(true);
    EXPECT_FALSE(playing(on) || playing(off)) << "before the game";
    ASSERT_TRUE(tree->StartGame());
    lamp.setActive(false);
    EXPECT_TRUE(playing(off));
    lamp.setActive(true);
    EXPECT_TRUE(playing(on));
    // At 60 frames a second this is about 1.17 s, so the 1 s clips have run out and cannot be
    // mistaken for new plays after the game ends.
    frames(70);
    tree->GameOverAndSaveLevelEnd(true);
    lamp.setActive(false);
    lamp.setActive(true);
    EXPECT_FALSE(playing(on) || playing(off)) << "after game over";
}

}  // namespace
