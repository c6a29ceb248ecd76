// Fills its object's TerrainCollider with a snowy peninsula: gentle hills from
// layered noise, a flat clearing around the tree, and land that falls away
// into the sea towards three edges. Shape features (hills, flat plateaus and
// straight paths between two heights) reshape the land in their order before
// the shore. Deterministic for a given seed.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace VELKT {

// One change to the land, in metres from the terrain's middle.
struct TerrainFeature {
    enum Kind : int32_t { Hill = 0, Plateau = 1, Path = 2 };
    int32_t kind = Hill;
    frost::Vec2 a{0.0f};  // centre; a path's start
    frost::Vec2 b{0.0f};  // a path's end
    float radius = 5;     // hill and plateau radius; half the width of a path
    float height = 1;     // added by a hill; a plateau's level; a path's level at a
    float heightB = 1;    // a path's level at b
    float ramp = 2;       // plateaus and paths blend into the land over this band

    void reflect(frost::Fields& f);
    // The land's height h at point p (from the middle) after this feature.
    float Apply(frost::Vec2 p, float h) const;
};

class ProceduralTerrain : public frost::Component {
  public:
    // Runs before everything that probes the ground or builds navigation.
    static constexpr int kExecutionOrder = -1000;

    frost::Vec2 size{100.0f, 100.0f};  // along x and z; the object sits at the corner
    int32_t resolution = 51;           // samples per side
    float relief = 2.0f;               // hill height
    float noiseScale = 0.045f;
    float clearingRadius = 10.0f;  // flat around the centre
    float shoreWidth = 6.0f;       // land falls away over this band
    float seaDepth = 3.0f;
    bool landSouth = true;  // the side that joins the mainland
    int32_t seed = 7;
    std::vector<TerrainFeature> features;

    void reflect(frost::Fields& f) override;
    void awake() override;

    // Height at a point in the object's space (x, z from its corner).
    float HeightAt(float x, float z) const;
};

}  // namespace VELKT
