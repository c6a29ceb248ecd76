/*
 * Paints a small badge from a user id alone. The id is hashed once, and that one number sets both
 * the hue and the turn of the snowflake, so nothing needs storing. Each pixel centre is then
 * mapped onto a unit disc, turned into the flake's own axes and coloured by its distance to the
 * nearest arm.
 */
#include "engine/platform/local/LocalPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace frost {
namespace {

uint32_t hashOf(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Hue in [0, 1) to a saturated, not too bright colour.
void badgeColour(float hue, float rgb[3]) {
    for (int i = 0; i < 3; ++i) {
        // Each channel reads the same curve two sixths of the hue circle apart. Hue 0 gives k = 5,
        // 3, 1 and v = 1, 0, 0, which is the red (0.8, 0.25, 0.25).
        float k = std::fmod(hue * 6.0f + 5.0f - 2.0f * static_cast<float>(i), 6.0f);
        float v = 1.0f - std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
        rgb[i] = 0.25f + 0.55f * v;
    }
}

// Distance from the point to the nearest of six arms through the centre.
float snowflakeDistance(float x, float y, float armLength) {
    float best = 1e9f;
    for (int arm = 0; arm < 3; ++arm) {
        float angle = static_cast<float>(arm) * 3.14159265f / 3.0f;
        float dx = std::cos(angle), dy = std::sin(angle);
        // Clamping to both signs makes each of the three lines serve as two opposite arms.
        float along = std::clamp(x * dx + y * dy, -armLength, armLength);
        best = std::min(best, std::hypot(x - along * dx, y - along * dy));
    }
    return best;
}

}  // namespace

std::shared_ptr<const GamesServiceImage> LocalPictures::avatar(std::string_view userId, int size) {
    size = std::clamp(size, 8, 512);
    auto image = std::make_shared<GamesServiceImage>();
    image->width = size;
    image->height = size;
    image->rgba.assign(static_cast<size_t>(size) * size * 4, 0);

    uint32_t hash = hashOf(userId);
    float rgb[3];
    badgeColour(static_cast<float>(hash % 360u) / 360.0f, rgb);
    // A turn of 0 to 59 degrees is enough, as the flake looks the same again after 60.
    float rotation = static_cast<float>((hash >> 9) % 60u) * 3.14159265f / 180.0f;

    float half = static_cast<float>(size) * 0.5f;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float x = (static_cast<float>(px) + 0.5f - half) / half;
            float y = (static_cast<float>(py) + 0.5f - half) / half;
            float radius = std::hypot(x, y);
            // Skipped pixels keep the zeros from assign(), so their alpha stays 0.
            if (radius > 1.0f) continue;
            float rx = x * std::cos(rotation) - y * std::sin(rotation);
            float ry = x * std::sin(rotation) + y * std::cos(rotation);
            float shade = 1.0f - 0.35f * radius;  // lit from the middle
            bool flake = snowflakeDistance(rx, ry, 0.62f) < 0.07f;
            uint8_t* pixel = &image->rgba[(static_cast<size_t>(py) * size + px) * 4];
            for (int c = 0; c < 3; ++c) {
                float value = flake ? 0.97f : rgb[c] * shade;
                pixel[c] =
                    static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            }
            pixel[3] = 255;
        }
    }
    return image;
}

}  // namespace frost
