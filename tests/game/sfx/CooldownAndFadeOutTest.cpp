// Cooldown groups and the three-nearest rule of distance groups.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/sfx/AudioCooldown.h"
#include "game/sfx/AudioCooldownManager.h"
#include "game/sfx/AudioDistanceFadeOut.h"
#include "game/sfx/AudioDistanceFadeOutManager.h"
#include "game/sfx/VariantAudioCooldown.h"
#include "game/sfx/VariantAudioDistanceFadeOut.h"
#include "game/sfx/VariantAudioSource.h"

#include <gtest/gtest.h>

using namespace frost;
using namespace VELKT::SFX;

namespace {

// Steps a scene of test objects at 60 frames a second and checks two limits on sound effects.
// Cooldown groups refuse requests that come too close together, and distance groups fade out
// members beyond the three nearest. The helpers build the managers and members, the tests move the
// clock with frames, and ranking is done by an explicit call with a listening point. Each test
// resets the game clock first, since cooldowns and fades are measured on it.
class Crowd : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Time::reset();
        AudioClips::clear();
        AudioClips::add("Voice", 0.2f);
    }
    void TearDown() override { Time::reset(); }

    // The object stays inactive until the list is assigned, so the manager wakes with its
    // configuration in place rather than with an empty list.
    AudioCooldownManager& cooldowns(std::vector<AudioCooldownManager::Cooldown> list) {
        Object& o = scene.createObject("Cooldowns");
        o.setActive(false);
        auto& m = o.addComponent<AudioCooldownManager>();
        m.cooldowns = std::move(list);
        o.setActive(true);
        return m;
    }
    // The tolerance absorbs rounding in the summed frame times. Without it, a clock a hair short
    // of t would take one frame more.
    void runTo(double t) {
        while (Time::time() + 1e-6 < t) loop.frame(scene, kDt);
    }
    AudioDistanceFadeOut& member(Vec3 at, const char* group = "Rolling") {
        Object& o = scene.createObject("Snowman");
        o.setPosition(at);
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        auto& f = o.addComponent<AudioDistanceFadeOut>();
        f.audioSource = s;
        f.distanceGroup = group;
        f.volume = 0.8f;
        return f;
    }

    Scene scene{"crowd"};
    FrameLoop loop;
};

// A refused request restarts the wait. In the first case the request at 0.3 comes 0.3 s after the
// play but 0.1 s after the refusal at 0.2, so it is refused too. In the second case the gaps are
// 0.3 s, longer than 0.25, and all three play.
TEST_F(Crowd, AGroupPlaysOnceThenWaitsForAWholeQuietCooldown) {
    auto& m = cooldowns({{"Pickup", 0.25f}, {"Zero", 0}, {"  ", 1}, {"Pickup", 0.25f}});
    struct Case {
        std::vector<double> times;
        std::vector<bool> plays;
    };
    const Case cases[] = {{{0, 0.1, 0.2, 0.3}, {true, false, false, false}},
                          {{0, 0.3, 0.6}, {true, true, true}}};
    for (const Case& c : cases) {
        // The extra second outlasts the 0.25 s cooldown, so a request in the previous case cannot
        // affect this one.
        double start = Time::time() + 1;
        for (size_t i = 0; i < c.times.size(); ++i) {
            runTo(start + c.times[i]);
            EXPECT_EQ(m.CheckCanPlayAndApplyCooldown("Pickup"), c.plays[i])
                << "request at +" << c.times[i];
        }
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(m.CheckCanPlayAndApplyCooldown("Zero")) << "a cooldown of 0 is not configured";
        EXPECT_TRUE(m.CheckCanPlayAndApplyCooldown("  ")) << "a blank name is not configured";
        EXPECT_TRUE(m.CheckCanPlayAndApplyCooldown("Other"));
    }
}

TEST_F(Crowd, TheWrappersAskTheManagerAndASecondManagerRemovesItself) {
    auto& first = cooldowns({{"Voices", 1}});
    auto& second = cooldowns({{"Voices", 5}});
    // The duplicate manager is gone from the scene after this frame, and the first one keeps the
    // shared pointer.
    loop.frame(scene, kDt);
    EXPECT_EQ(AudioCooldownManager::manager.get(), &first);
    EXPECT_EQ(scene.findComponents<AudioCooldownManager>().size(), 1u);
    (void)second;

    Object& o = scene.createObject("Snowman");
    auto& source = o.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = "Voice";
    auto& plain = o.addComponent<AudioCooldown>();
    plain.audioSource = source;
    plain.cooldownGroup = "Voices";
    EXPECT_TRUE(plain.PlayOneShot());
    EXPECT_TRUE(source.isPlaying());
    // Stopping the source makes the next check meaningful: if it plays again, the refused call
    // started it.
    source.stop();
    EXPECT_FALSE(plain.PlayOneShot());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(plain.PlayOneShot(Vec3{1, 0, 0}));
    EXPECT_EQ(scene.find("Voice"), nullptr) << "a refused position play makes no object";

    scene.destroy(first.object());
    // One frame is far less than the 1 s cooldown, so the play below passes because the manager is
    // gone, not because the wait is over.
    loop.frame(scene, kDt);
    EXPECT_FALSE(AudioCooldownManager::manager);
    EXPECT_TRUE(plain.PlayOneShot()) << "without a manager nothing limits the sound";
}

TEST_F(Crowd, OnlyTheThreeNearestOfADistanceGroupStayAudible) {
    Object& o = scene.createObject("FadeOuts");
    auto& manager = o.addComponent<AudioDistanceFadeOutManager>();
    std::vector<AudioDistanceFadeOut*> snowmen;
    for (float x : {10.0f, 2.0f, 30.0f, 4.0f, 20.0f}) snowmen.push_back(&member({x, 0, 0}));
    AudioDistanceFadeOut& loner = member({50, 0, 0}, "Other");
    loop.frame(scene, kDt);  // their first frame adds them
    ASSERT_EQ(manager.Count("Rolling"), 5u);
    // The distances are 10, 2, 30, 4 and 20, so the three nearest are 2, 4 and 10, at indices 1, 3
    // and 0.
    manager.Rank({0, 0, 0});
    const bool heard[] = {true, true, false, true, false};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(snowmen[i]->fadeIn, heard[i]) << i;
    EXPECT_TRUE(loner.fadeIn) << "alone in its group";

    for (int i = 0; i < 30; ++i) loop.frame(scene, kDt);
    EXPECT_NEAR(snowmen[2]->distanceVolume, 0.5f, 0.02f) << "fades at 1 per second with fadeTime 1";
    EXPECT_NEAR(snowmen[2]->audioSource->volume, 0.4f, 0.02f) << "volume x distance volume";
    // With the 30 frames before, this makes 70 frames or about 1.17 s, enough for a one-second
    // fade to stop at exactly 0.
    for (int i = 0; i < 40; ++i) loop.frame(scene, kDt);
    EXPECT_EQ(snowmen[2]->distanceVolume, 0.0f);

    // A far one comes nearer than a near one: the two cross-fade.
    snowmen[4]->object().setPosition({1, 0, 0});
    // The distances are now 10, 2, 30, 4 and 1. Index 4 enters the nearest three and pushes out
    // index 0, while index 2 stays silent.
    manager.Rank({0, 0, 0});
    EXPECT_TRUE(snowmen[4]->fadeIn);
    EXPECT_FALSE(snowmen[0]->fadeIn);
    for (int i = 0; i < 30; ++i) loop.frame(scene, kDt);
    EXPECT_NEAR(snowmen[4]->distanceVolume + snowmen[0]->distanceVolume, 1.0f, 0.05f);

    // Down to three members: all at full volume.
    scene.destroy(snowmen[2]->object());
    scene.destroy(snowmen[0]->object());
    // Destroyed members leave the group's count during this frame, so ranking has to come after
    // it.
    loop.frame(scene, kDt);
    EXPECT_EQ(manager.Count("Rolling"), 3u);
    manager.Rank({0, 0, 0});
    for (size_t i : {1, 3, 4}) EXPECT_TRUE(snowmen[i]->fadeIn) << i;
}

TEST_F(Crowd, AVariantFadeOutScalesTheVolumeRangeOfTheNextPlays) {
    Object& m = scene.createObject("FadeOuts");
    m.addComponent<AudioDistanceFadeOutManager>();
    Object& o = scene.createObject("Voice");
    o.setActive(false);
    auto& v = o.addComponent<VariantAudioSource>();
    v.clips = {"Voice"};
    auto& f = o.addComponent<VariantAudioDistanceFadeOut>();
    f.audioSource = v;
    f.volumeMin = 0.6f;
    f.volumeMax = 0.8f;
    f.fadeTime = 2;
    o.setActive(true);
    loop.frame(scene, kDt);
    EXPECT_FLOAT_EQ(v.volumeMax, 0.8f);
    f.FadeIn(false);
    // Here fadeTime acts as a rate, so a larger value fades faster: 15 frames are 0.25 s, times 2
    // gives a drop of 0.5 from full volume.
    for (int i = 0; i < 15; ++i) loop.frame(scene, kDt);
    EXPECT_NEAR(v.volumeMin, 0.6f * 0.5f, 0.02f) << "fadeTime 2: half way in a quarter second";
    EXPECT_NEAR(v.volumeMax, 0.8f * 0.5f, 0.02f);
}

}  // namespace
