// A uniform push on particles near it, such as wind on snowfall. Systems with
// external forces on feel every enabled field of their scene (or the ones
// they list) within `range` of the field's object; range 0 reaches everywhere.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace frost {

class ParticleForceField : public Component {
  public:
    Vec3 direction{0.0f};  // world acceleration, units/s²
    float range = 0.0f;

    ParticleForceField() = default;
    ParticleForceField(const ParticleForceField& other);
    ~ParticleForceField() override;

    // The acceleration it gives a particle at a world point.
    Vec3 accelerationAt(Vec3 worldPoint) const;
    // Enabled fields on active objects, in the order they were enabled.
    static const std::vector<ParticleForceField*>& live();

    void reflect(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace frost
