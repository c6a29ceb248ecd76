// Santa's steps: one per stride while he moves, none while he stands, with
// the gait his speed gives.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "game/santa/SantaStepEvents.h"
#include "game/sfx/VariantAudioSource.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace {

using VELKT::SFX::SantaStepEvents;

// Checks the number that encodes a step's gait and foot, then counts the steps Santa makes while
// standing and while walking a path. The walking test has the step sounds create one source per
// play on a separate carrier object, so the number of sources there is the number of steps.
TEST(SantaSteps, GaitAndFootMakeTheFootInfoCode) {
    struct Case {
        float speed;
        bool sprinting, left;
        int footInfo;
    };
    // The code is twice the gait plus 1 for the left foot. Speeds 1 and 3 lie on either side of
    // the 2.5 limit and give gaits 0 and 1. Sprinting gives gait 2 even at speed 1, as the last
    // case shows.
    const Case cases[] = {{1, false, false, 0}, {1, false, true, 1}, {3, false, false, 2},
                          {3, false, true, 3},  {3, true, false, 4}, {1, true, true, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(SantaStepEvents::FootInfo(c.speed, c.sprinting, c.left, 2.5f), c.footInfo)
            << c.speed;
}

class SantaStepSounds : public level_test::LevelFixture {};

TEST_F(SantaStepSounds, OneStepPerStrideWhileHeWalksAndNoneWhileHeStands) {
    frost::AudioClips::add("Step", 100.0f);  // long, so every play's source stays to be counted
    frost::Object& carrier = scene->createObject("Steps", holder);
    carrier.setActive(false);
    auto& steps = carrier.addComponent<VELKT::SFX::VariantAudioSource>();
    steps.clips = {"Step"};
    steps.preInstantiateSources = false;
    carrier.setActive(true);
    santa->walkStepAudio = steps;
    santa->runStepAudio = steps;
    auto& events = santa->object().addComponent<SantaStepEvents>();
    events.santa = *santa;
    wake();
    frames(60);
    EXPECT_EQ(carrier.getComponents<frost::AudioSource>().size(), 0u) << "standing";

    frost::Vec3 start = santa->object().position();
    santa->navMeshAgent->setDestination(start + frost::Vec3(12, 0, 0));
    double walked = 0;
    frost::Vec3 last = start;
    for (int i = 0; i < 60 * 3; ++i) {
        frame();
        // Summing the movement per frame measures the path he really took, which can be longer
        // than the straight line if he turns.
        walked += glm::distance(last, santa->object().position());
        last = santa->object().position();
    }
    ASSERT_GT(walked, 4.0);
    size_t played = carrier.getComponents<frost::AudioSource>().size();
    float stride = events.strideLength;
    // The margin is 35 percent plus one step, since a stride may be unfinished at either end.
    EXPECT_NEAR(double(played), walked / stride, walked / stride * 0.35 + 1) << walked << " m";
}

}  // namespace
