/*
 * Produces start values for new particles, as numbers or colours. The between() factories fill in
 * a random range, and sample() turns the current mode into one value, advancing the caller's
 * generator only in the random modes.
 */
#include "engine/particles/MinMax.h"

namespace frost {

float detail::unitRandom(std::mt19937& rng) {
    // The division is done in double because float cannot hold 4294967295 exactly; the largest
    // draw gives exactly 1.
    return static_cast<float>(static_cast<double>(rng()) / 4294967295.0);
}

MinMaxFloat MinMaxFloat::between(float a, float b) {
    MinMaxFloat v;
    v.mode = Mode::RandomBetweenTwoConstants;
    // Keeps a sensible value should the mode be switched back to Constant.
    v.constant = a;
    v.min = a;
    v.max = b;
    return v;
}

float MinMaxFloat::sample(std::mt19937& rng) const {
    if (mode == Mode::Constant) return constant;
    return min + (max - min) * detail::unitRandom(rng);
}

void MinMaxFloat::reflect(Fields& f) {
    f("mode", mode)("constant", constant)("min", min)("max", max);
}

MinMaxColor MinMaxColor::between(frost::Color a, frost::Color b) {
    MinMaxColor v;
    v.mode = Mode::RandomBetweenTwoColors;
    v.color = a;
    v.colorMin = a;
    v.colorMax = b;
    return v;
}

frost::Color MinMaxColor::sample(std::mt19937& rng) const {
    switch (mode) {
        case Mode::Color:
            return color;
        case Mode::RandomBetweenTwoColors:
            return lerp(colorMin, colorMax, detail::unitRandom(rng));
        case Mode::RandomColorFromGradient:
            return gradient.evaluate(detail::unitRandom(rng));
    }
    return color;
}

void MinMaxColor::reflect(Fields& f) {
    f("mode", mode)("color", color)("colorMin", colorMin)("colorMax", colorMax)("gradient",
                                                                                gradient);
}

}  // namespace frost
