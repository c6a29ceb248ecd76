// Start values of particles: a constant, or a draw between two ends.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

#include <cstdint>
#include <random>

namespace frost {

namespace detail {
// [0, 1], both ends included, from a system's own generator.
float unitRandom(std::mt19937& rng);
}  // namespace detail

struct MinMaxFloat {
    enum class Mode { Constant, RandomBetweenTwoConstants };

    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float min = 0.0f, max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float value)
        : constant(value), min(value), max(value) {}  // implicit: a plain number is a constant
    static MinMaxFloat between(float a, float b);

    float sample(std::mt19937& rng) const;
    void reflect(Fields& f);
};

struct MinMaxColor {
    enum class Mode { Color, RandomBetweenTwoColors, RandomColorFromGradient };

    Mode mode = Mode::Color;
    frost::Color color = frost::Color::white();
    frost::Color colorMin = frost::Color::white(), colorMax = frost::Color::white();
    Gradient gradient;

    MinMaxColor() = default;
    MinMaxColor(frost::Color c)
        : color(c), colorMin(c), colorMax(c) {}  // implicit: a plain colour is a constant
    static MinMaxColor between(frost::Color a, frost::Color b);

    // Between two colours: one blend factor for all channels, so every draw
    // lies on the line from colorMin to colorMax.
    frost::Color sample(std::mt19937& rng) const;
    void reflect(Fields& f);
};

}  // namespace frost
