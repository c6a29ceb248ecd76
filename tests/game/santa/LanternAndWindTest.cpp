// Santa's push on the wind, as a duty on its own against a fake level.
#include "game/santa/LanternAndWind.h"

#include "../support/FakeLevel.h"

#include <gtest/gtest.h>

namespace {

using VELKT::LanternAndWind;

using frost::Vec2;
using frost::Vec3;
using test_support::FakeLevel;

// A fresh level and duty for each row keep one row's push out of the next. The acceleration's x
// passes through and its z changes sign: (0.5, -1, -0.25) becomes the push (0.5, 0.25), while y
// plays no part.
TEST(LanternAndWind, TiltPushesTheWindOncePerFrameAsItsXAndMinusZ) {
    struct Case {
        const char* name;
        Vec3 acceleration;
        bool pushes;
        Vec2 push;
    };
    const Case cases[] = {
        {"tilted right and away", {0.5f, -1, -0.25f}, true, {0.5f, 0.25f}},
        {"tilted towards the player", {0, -0.9f, 0.4f}, true, {0, -0.4f}},
        {"lying flat", {0, -1, 0}, false, {}},
    };
    for (const Case& c : cases) {
        FakeLevel level;
        LanternAndWind duty;
        duty.AccelerationInput(c.acceleration);
        duty.TiltAndWind(&level);
        // Checked with ASSERT because the comparison below reads element 0, which a missing push
        // would leave absent.
        ASSERT_EQ(level.windPushes.size(), c.pushes ? 1u : 0u) << c.name;
        if (c.pushes) {
            EXPECT_EQ(level.windPushes[0], c.push) << c.name;
        }
    }
}

// One duty and one level serve the whole test, so the pushes add up: one after the first action,
// still one after the vertical one, two at the end.
TEST(LanternAndWind, AWindActionPushesOnceAndTiltOverridesIt) {
    FakeLevel level;
    LanternAndWind duty;
    duty.WindDirection2DInput({1, 0});
    duty.TiltAndWind(&level);
    duty.TiltAndWind(&level);
    ASSERT_EQ(level.windPushes.size(), 1u) << "a push is spent in the frame it reaches the level";
    EXPECT_EQ(level.windPushes[0], Vec2(1, 0));

    duty.WindDirection3DInput({0, 5, 0});  // straight up: no direction on the ground
    duty.TiltAndWind(&level);
    EXPECT_EQ(level.windPushes.size(), 1u);

    duty.WindDirection3DInput({0.2f, 0, -0.6f});
    duty.AccelerationInput(Vec3(0.3f, -1, 0.1f));
    duty.TiltAndWind(&level);
    ASSERT_EQ(level.windPushes.size(), 2u);
    EXPECT_EQ(level.windPushes[1], Vec2(0.3f, -0.1f)) << "the device's tilt wins over the action";
}

// Clearing the reading before a real level arrives shows that the tilt seen without one was not
// saved up for later.
TEST(LanternAndWind, WithoutALevelTheTiltIsIgnored) {
    LanternAndWind duty;
    duty.AccelerationInput(Vec3(0.5f, -1, 0));
    duty.TiltAndWind(nullptr);
    FakeLevel level;
    duty.AccelerationInput(std::nullopt);
    duty.TiltAndWind(&level);
    EXPECT_TRUE(level.windPushes.empty());
}

}  // namespace
