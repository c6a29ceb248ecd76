// A light source. Switch it on and off through the component's enabled flag.
// Directional lights shine along their object's forward; point lights reach
// `range` units from their object.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace frost {

class Light : public Component {
  public:
    enum class Type { Directional, Point };

    Type type = Type::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    bool castShadows = false;
    float shadowStrength = 1.0f;  // 0..1

    void reflect(Fields& f) override;
};

}  // namespace frost
