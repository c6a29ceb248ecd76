/*
 * Stateless arithmetic for the overlay: the caller passes in the shown values and keeps the
 * results.
 */
#include "game/ui/hud/OverlayRules.h"

#include "engine/math/Math.h"

#include <cmath>

namespace VELKT::UI {

float OverlayRules::StepScore(float shown, int target, float m) {
    float s = static_cast<float>(target);
    // With m = 0.1 and target 100, 90 moves to 91 but 97 only to 97.1; the linear end lets the
    // count land exactly on the target.
    if (target > SCORE_ALWAYS_EXPONENTIAL || std::fabs(s - shown) > SCORE_LINEAR_GAP)
        return frost::lerp(shown, s, m);
    return frost::moveTowards(shown, s, m);
}

OverlayRules::Battery OverlayRules::ReadBattery(frost::BatteryStatus status, float charge) {
    Battery b;
    if (status != frost::BatteryStatus::Discharging && status != frost::BatteryStatus::NotCharging)
        return b;
    b.visible = true;
    // An unknown charge (negative) shows as empty rather than off the sprite list.
    b.level = frost::roundToInt(10 * frost::clamp01(charge));
    return b;
}

bool OverlayRules::BatteryWarning(int level, bool& red) {
    if (level > 3) return false;
    red = level < 2;
    return true;
}

}  // namespace VELKT::UI
