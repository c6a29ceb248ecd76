/*
 * Samples a height function on a square grid and hands the result to the TerrainCollider on the
 * same object. Each sample runs through noise, the clearing mask, the features and the shore
 * blend, and every stage works on the height left by the one before. Changing a field after awake
 * alters what HeightAt returns but not the heights already handed over.
 */
#include "game/art/ProceduralTerrain.h"

#include "engine/core/Object.h"
#include "engine/math/Perlin.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace VELKT {

void ProceduralTerrain::reflect(frost::Fields& f) {
    f("size", size)("resolution", resolution)("relief", relief)("noiseScale", noiseScale)(
        "clearingRadius", clearingRadius)("shoreWidth", shoreWidth)("seaDepth", seaDepth)(
        "landSouth", landSouth)("seed", seed)("features", features);
}

void TerrainFeature::reflect(frost::Fields& f) {
    f("kind", kind)("a", a)("b", b)("radius", radius)("height", height)("heightB", heightB)("ramp",
                                                                                            ramp);
}

float TerrainFeature::Apply(frost::Vec2 p, float h) const {
    // The floors keep the divisions below finite when a scene sets radius or ramp to zero.
    float r = std::max(radius, 1e-3f), band = std::max(ramp, 1e-3f);
    switch (kind) {
        case Hill:
            return h + height * frost::smoothStep(0.0f, 1.0f, 1.0f - glm::distance(p, a) / r);
        case Plateau:
            // Blends towards an absolute level instead of adding to the land. With radius 5 and
            // ramp 2, a point 6 from the centre gets (5 + 2 - 6) / 2 = 0.5, halfway up the ramp.
            return frost::lerp(
                h, height, frost::smoothStep(0.0f, 1.0f, (r + band - glm::distance(p, a)) / band));
        case Path: {
            frost::Vec2 ab = b - a;
            float length2 = glm::dot(ab, ab);
            // The clamp rounds off both ends of the path, and a zero-length path becomes a disc
            // around a.
            float t = length2 > 0 ? frost::clamp01(glm::dot(p - a, ab) / length2) : 0.0f;
            float level = frost::lerp(height, heightB, t);
            float d = glm::distance(p, a + ab * t);
            return frost::lerp(h, level, frost::smoothStep(0.0f, 1.0f, (r + band - d) / band));
        }
    }
    return h;
}

float ProceduralTerrain::HeightAt(float x, float z) const {
    float ox = static_cast<float>(seed) * 17.31f, oz = static_cast<float>(seed) * 5.77f;
    float n = frost::perlinNoise(x * noiseScale + ox, z * noiseScale + oz) - 0.5f;
    n += 0.5f * (frost::perlinNoise(x * noiseScale * 2.3f + oz, z * noiseScale * 2.3f + ox) - 0.5f);
    float h = n * 2.0f * relief;

    frost::Vec2 centre = size * 0.5f;
    float fromCentre = glm::distance(frost::Vec2(x, z), centre);
    // Relief is zero up to clearingRadius and full at twice that distance: 10 and 20 with the
    // defaults.
    h *= frost::smoothStep(0.0f, 1.0f, (fromCentre - clearingRadius) / clearingRadius);
    // Features measure from the middle, so the corner-based point (50, 50) on a 100 by 100 terrain
    // is their origin.
    for (const TerrainFeature& feature : features) h = feature.Apply(frost::Vec2(x, z) - centre, h);

    // Distance to the nearest sea edge: west, east, north (and south unless it joins the land).
    float edge = std::min({x, size.x - x, size.y - z});
    if (!landSouth) edge = std::min(edge, z);
    float shore = frost::clamp01(edge / shoreWidth);
    return frost::lerp(-seaDepth, h, frost::smoothStep(0.0f, 1.0f, shore));
}

void ProceduralTerrain::awake() {
    auto* terrain = object().getComponent<frost::TerrainCollider>();
    if (!terrain || resolution < 2) return;
    std::vector<float> heights(static_cast<size_t>(resolution) * static_cast<size_t>(resolution));
    // Dividing by one less than the count puts the last sample on the far edge: 51 samples over
    // 100 metres lie 2 metres apart.
    float step = 1.0f / static_cast<float>(resolution - 1);
    for (int zi = 0; zi < resolution; ++zi)
        for (int xi = 0; xi < resolution; ++xi)
            heights[static_cast<size_t>(zi * resolution + xi)] = HeightAt(
                static_cast<float>(xi) * step * size.x, static_cast<float>(zi) * step * size.y);
    terrain->setHeights(resolution, resolution, size, std::move(heights));
}

}  // namespace VELKT
