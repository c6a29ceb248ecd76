// The score's count-up and the battery reading, without a scene.
#include "game/ui/hud/OverlayRules.h"

#include <gtest/gtest.h>

namespace VELKT::UI {
namespace {

TEST(OverlayRules, ScoreCountsUpExponentiallyThenLinearly) {
    struct Case {
        float shown;
        int target;
        float expected;  // one step with m = 0.1 (8 × 1/80 s)
    } cases[] = {
        {0, 100, 10},                    // a jump of 100: a tenth of the gap
        {94, 100, 94.6f},                // still 6 to go: exponential
        {95, 100, 95.1f},                // the last 5: 0.1 points, 8 per second
        {99.95f, 100, 100},              // arrives, never overshoots
        {100, 97, 99.9f},                // a drop counts down the same way
        {1000000, 1000003, 1000000.3f},  // above a million even small gaps close exponentially
    };
    for (const Case& c : cases)
        EXPECT_NEAR(OverlayRules::StepScore(c.shown, c.target, 0.1f), c.expected, 0.02f)
            << c.shown << " -> " << c.target;
}

TEST(OverlayRules, LastFivePointsTakeFiveEighthsOfASecond) {
    float shown = 95;
    int frames = 0;
    while (shown < 100 && frames < 1000) {
        shown = OverlayRules::StepScore(shown, 100, 8.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 38, 1);  // 5 points at 8 per second at 60 frames per second
}

TEST(OverlayRules, BatteryShowsOnlyOnBattery) {
    using frost::BatteryStatus;
    struct Case {
        BatteryStatus status;
        float charge;
        bool visible;
        int level;
    } cases[] = {
        {BatteryStatus::Discharging, 0.46f, true, 5},
        {BatteryStatus::Discharging, 0.44f, true, 4},
        {BatteryStatus::NotCharging, 1.0f, true, 10},
        {BatteryStatus::Discharging, -1.0f, true,
         0},  // charge unknown: empty, never past the sprites
        {BatteryStatus::Charging, 0.5f, false, 0},
        {BatteryStatus::Full, 1.0f, false, 0},
        {BatteryStatus::Unknown, 0.3f, false, 0},  // mains, or a desktop without a battery
    };
    for (const Case& c : cases) {
        OverlayRules::Battery b = OverlayRules::ReadBattery(c.status, c.charge);
        EXPECT_EQ(b.visible, c.visible) << static_cast<int>(c.status) << " " << c.charge;
        EXPECT_EQ(b.level, c.level) << static_cast<int>(c.status) << " " << c.charge;
    }
    bool red = false;
    EXPECT_TRUE(OverlayRules::BatteryWarning(1, red));
    EXPECT_TRUE(red);
    EXPECT_TRUE(OverlayRules::BatteryWarning(3, red));
    EXPECT_FALSE(red);
    EXPECT_FALSE(OverlayRules::BatteryWarning(4, red));
}

}  // namespace
}  // namespace VELKT::UI
