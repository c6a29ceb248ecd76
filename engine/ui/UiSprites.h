// The named sprites of the UI atlas, drawn at start-up: procedural shapes
// ("white", "rounded", "roundedOutline", "circle", "ring", "shadow",
// "snowflake", "check") and icon glyphs from the icon font ("icon/settings",
// "icon/battery0" … "icon/battery10", …). Borders make them nine-slice.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

struct Sprite {
    std::string name;
    Vec4 uv{0.0f};      // u0, v0 (first row), u1, v1
    Vec2 size{1.0f};    // texels
    Vec4 border{0.0f};  // left, bottom, right, top texels
};

class UiSprites {
  public:
    // Null for an unknown name. The first call draws the atlas (and opens the fonts).
    static const Sprite* find(std::string_view name);
    static const Sprite& white();
    static std::vector<std::string> names();
    // Adds or replaces a sprite from RGBA texels (top row first): icons drawn by the game.
    static const Sprite* add(std::string name, int width, int height, const uint8_t* rgba,
                             Vec4 border = Vec4(0));
    // Draws everything again after the atlas was cleared.
    static void rebuild();
};

}  // namespace frost
