// Fills its object's TerrainCollider with a snowy peninsula: gentle hills from
// layered noise, a flat clearing around the tree, and land that falls away
// into the sea towards three edges. Deterministic for a given seed.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace VELKT {

class ProceduralTerrain : public frost::Component {
public:
    // Runs before everything that probes the ground or builds navigation.
    static constexpr int kExecutionOrder = -1000;

    frost::Vec2 size{100.0f, 100.0f};  // along x and z; the object sits at the corner
    int32_t resolution = 51;           // samples per side
    float relief = 2.0f;               // hill height
    float noiseScale = 0.045f;
    float clearingRadius = 10.0f;      // flat around the centre
    float shoreWidth = 6.0f;           // land falls away over this band
    float seaDepth = 3.0f;
    bool landSouth = true;             // the side that joins the mainland
    int32_t seed = 7;

    void reflect(frost::Fields& f) override;
    void awake() override;

    // Height at a point in the object's space (x, z from its corner).
    float HeightAt(float x, float z) const;
};

}  // namespace VELKT
