// Second-order spherical harmonics of RGB light: 9 coefficients, the ambient
// light of a scene. Coefficient order: 1; y, z, x; xy, yz, 3z² − 1, xz, x² − y²
// in world axes (the real SH basis, orthonormal on the sphere).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <array>

namespace frost {

struct SphericalHarmonics {
    std::array<Vec3, 9> coefficients{};

    void clear() { coefficients.fill(Vec3(0.0f)); }
    // Light arriving from `towardsLight` (a direction pointing at the source).
    void addDirectionalLight(Vec3 towardsLight, Color color, float intensity);
    // Light reaching a surface facing `normal`, cosine-weighted: a white light of
    // intensity 1 from straight above gives about 1 on an upward face.
    Vec3 evaluate(Vec3 normal) const;

    static std::array<float, 9> basis(Vec3 direction);
};

}  // namespace frost
