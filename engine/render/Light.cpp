/*
 * Hands the light's settings to Fields, each under its own name.
 */
#include "engine/render/Light.h"

namespace frost {

void Light::reflect(Fields& f) {
    f("type", type)("color", color)("intensity", intensity)("range", range);
    f("castShadows", castShadows)("shadowStrength", shadowStrength);
}

}  // namespace frost
