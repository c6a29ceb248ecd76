/*
 * Projects directional lights onto nine coefficients and reads them back as diffuse light. Both
 * ways use the same basis, so its order must match kBand's.
 */
#include "engine/render/SphericalHarmonics.h"

namespace frost {

std::array<float, 9> SphericalHarmonics::basis(Vec3 d) {
    return {0.282095f,
            0.488603f * d.y,
            0.488603f * d.z,
            0.488603f * d.x,
            1.092548f * d.x * d.y,
            1.092548f * d.y * d.z,
            0.315392f * (3.0f * d.z * d.z - 1.0f),
            1.092548f * d.x * d.z,
            0.546274f * (d.x * d.x - d.y * d.y)};
}

void SphericalHarmonics::addDirectionalLight(Vec3 towardsLight, Color color, float intensity) {
    Vec3 d = normalized(towardsLight);
    // A zero direction would still add to the constant and 3z² − 1 terms.
    if (d == Vec3(0.0f)) return;
    Vec3 light = Vec3(color.r, color.g, color.b) * intensity;
    std::array<float, 9> y = basis(d);
    for (size_t i = 0; i < 9; ++i) coefficients[i] += light * y[i];
}

Vec3 SphericalHarmonics::evaluate(Vec3 normal) const {
    // Band weights of the clamped-cosine lobe (pi, 2pi/3, pi/4) turn radiance
    // into the light a diffuse surface receives.
    static constexpr float kBand[9] = {
        kPi,        2.0f * kPi / 3.0f, 2.0f * kPi / 3.0f, 2.0f * kPi / 3.0f, kPi / 4.0f,
        kPi / 4.0f, kPi / 4.0f,        kPi / 4.0f,        kPi / 4.0f};
    std::array<float, 9> y = basis(normalized(normal));
    Vec3 sum(0.0f);
    // For a white light of intensity 1 straight above an upward face, the bands give 0.25 + 0.5 +
    // 0.3125, about 1.06.
    for (size_t i = 0; i < 9; ++i) sum += coefficients[i] * (kBand[i] * y[i]);
    return sum;
}

}  // namespace frost
