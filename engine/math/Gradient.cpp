/*
 * Samples colour and alpha from two independent key lists, which may differ in length and times.
 * The constructor sorts both, and evaluate runs the same search over each and joins the results.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace frost {

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    std::stable_sort(colors_.begin(), colors_.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas_.begin(), alphas_.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
}

// Alpha needs its own keys here, because evaluate ignores the alpha stored in a colour key.
Gradient Gradient::between(Color a, Color b) {
    return Gradient({{0, a}, {1, b}}, {{0, a.a}, {1, b.a}});
}

// Needs a non-empty, sorted list. Two keys at one time make a hard step: that exact time yields
// the first, anything later blends from the second.
template <class Key, class Get>
static auto sampleKeys(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

Color Gradient::evaluate(float t) const {
    // Starting from white means an empty colour list gives white and an empty alpha list gives 1.
    Color c = Color::white();
    if (!colors_.empty()) {
        Vec3 rgb = sampleKeys(
            colors_, t, [](const ColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); });
        c = {rgb.x, rgb.y, rgb.z, 1.0f};
    }
    if (!alphas_.empty()) c.a = sampleKeys(alphas_, t, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace frost
