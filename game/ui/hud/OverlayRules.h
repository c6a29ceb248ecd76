// The overlay's number rules, free of scenes so they can be checked alone:
// the score's count-up and the battery reading.
#pragma once

#include "engine/platform/Device.h"

namespace VELKT::UI {

struct OverlayRules {
    // Above this the score always closes in exponentially.
    static constexpr int SCORE_ALWAYS_EXPONENTIAL = 1000000;
    // Gaps up to this count up linearly.
    static constexpr int SCORE_LINEAR_GAP = 5;

    // The shown score one frame later, with m = 8 × the real frame time: big
    // gaps close by m of the gap, the last few points at m points.
    static float StepScore(float shown, int target, float m);

    struct Battery {
        bool visible = false;
        int level = 0;  // 0..10, the sprite index
    };
    // Shown only while running on the battery (discharging, or plugged in but
    // not charging); level = 10 × charge, to the nearest.
    static Battery ReadBattery(frost::BatteryStatus status, float charge);
    // The colour a low battery blinks in, once a second: red below 2, yellow at 2
    // and 3; false above.
    static bool BatteryWarning(int level, bool& red);
};

}  // namespace VELKT::UI
