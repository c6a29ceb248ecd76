// The overlay's weapon icons drawn from the weapons' own models: each gun is
// rendered once from its side into a small transparent picture that replaces
// the drawn icon of the same name, so the icons match the models. Needs a GL
// renderer; headless runs keep the drawn icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frost::gl {
class GlRenderer;
}

namespace snowball {

struct WeaponIcon {
    std::string sprite;         // the overlay's sprite name
    int width = 0, height = 0;  // texels
    std::vector<uint8_t> rgba;  // top row first
};

// How many of the six icons it replaced; `pictures` (when given) gets each one.
int renderWeaponIcons(frost::gl::GlRenderer& renderer, std::vector<WeaponIcon>* pictures = nullptr);

}  // namespace snowball
