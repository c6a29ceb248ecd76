// Colour over a [0, 1] parameter from separate colour and alpha keys.
#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace frost {

class Gradient {
  public:
    struct ColorKey {
        float time;
        Color color;
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    static Gradient between(Color a, Color b);

    // Linear blend between keys, clamped outside them; white with no keys.
    Color evaluate(float t) const;
    const std::vector<ColorKey>& colorKeys() const { return colors_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

  private:
    std::vector<ColorKey> colors_;
    std::vector<AlphaKey> alphas_;
};

}  // namespace frost
