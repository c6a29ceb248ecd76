// Linear RGBA colour in [0, 1] per channel.
#pragma once

#include "engine/math/Math.h"

namespace frost {

// A plain value type that is opaque black by default. Its operators treat alpha like the other
// channels and do not clamp, so white plus white has 2 in all four, and a difference can be
// negative.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(Vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    Vec4 vec() const { return {r, g, b, a}; }

    // From "#RRGGBB" or "#RRGGBBAA"; false (and black) for anything else.
    static bool parseHex(const char* text, Color& out);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    friend Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // Compares floats exactly, so colours that reach the same shade by different arithmetic may
    // differ.
    friend bool operator==(const Color&, const Color&) = default;
};

// Goes through the Vec4 lerp, which clamps t to [0, 1] and blends alpha along with the colour.
inline Color lerp(Color a, Color b, float t) {
    return Color(lerp(a.vec(), b.vec(), t));
}

}  // namespace frost
