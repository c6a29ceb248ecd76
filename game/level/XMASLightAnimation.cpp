/*
 * Turns a blink type, a colour pair and a clock into one frame: the pair to show and a single
 * colour that goes with it. It keeps no state, so the same clock gives the same frame.
 */
#include "game/level/XMASLightAnimation.h"

#include <cmath>

namespace VELKT {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

frost::Color Scaled(frost::Color c, float k) {
    return c * k;
}

}  // namespace

XMASLightAnimation::Frame XMASLightAnimation::Evaluate(XMASBlinkingType type,
                                                       const XMASColors& pair, double clock) {
    const frost::Color a = pair.colorA, b = pair.colorB;
    const frost::Color black = frost::Color::black();
    switch (type) {
        case XMASBlinkingType::PulsingSlow:
        case XMASBlinkingType::PulsingFast: {
            // The fast pulse takes one clock unit, the slow one four.
            double tau = type == XMASBlinkingType::PulsingSlow ? 0.25 * clock : clock;
            // Shifts the sine from -1..1 to 0..1: full at tau 0.25, dark at 0.75.
            float k = static_cast<float>(0.5 * std::sin(kTwoPi * tau) + 0.5);
            // The pair swaps where the pulse is dark (tau = 0.75 + n), so the swap never shows.
            bool first = -std::cos(kPi * (tau - 0.25)) > 0.0;
            XMASColors colors = first ? XMASColors(Scaled(a, k), Scaled(b, k))
                                      : XMASColors(Scaled(b, k), Scaled(a, k));
            // The single colour is the midpoint of the pair, so the swap doesn't affect it.
            return {colors, Scaled(frost::lerp(a, b, 0.5f), k)};
        }
        case XMASBlinkingType::BlendingSlow:
        case XMASBlinkingType::BlendingFast: {
            double tau = type == XMASBlinkingType::BlendingSlow ? 0.25 * clock : 2.0 * clock;
            float k = static_cast<float>(0.5 * std::sin(kTwoPi * tau) + 0.5);
            return {XMASColors(a, b, k), frost::lerp(a, b, k)};
        }
        case XMASBlinkingType::BlinkingSlow:
        case XMASBlinkingType::BlinkingFast: {
            double tau = type == XMASBlinkingType::BlinkingSlow ? 0.5 * clock : 2.0 * clock;
            // Each colour gets half a cycle: one clock unit when slow, a quarter when fast. A sine
            // of exactly zero falls to the second colour, so clock 0 shows b.
            if (std::sin(kTwoPi * tau) > 0.0) return {XMASColors(a, black), a};
            return {XMASColors(black, b), b};
        }
        case XMASBlinkingType::BlinkChangeSlow:
        case XMASBlinkingType::BlinkChangeFast: {
            double tau = type == XMASBlinkingType::BlinkChangeSlow ? 0.5 * clock : 2.0 * clock;
            // Timed like the blinking above, but both colours stay lit and trade places.
            if (std::sin(kTwoPi * tau) > 0.0) return {XMASColors(a, b), a};
            return {XMASColors(b, a), b};
        }
        default:
            // Any other type gives a steady pair that ignores the clock.
            return {XMASColors(a, b), frost::lerp(a, b, 0.5f)};
    }
}

}  // namespace VELKT
