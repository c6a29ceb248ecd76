/*
 * Names the settings of the fog box and of a light's fog share for Fields; a setting left out here
 * would stay invisible to it.
 */
#include "engine/render/FogVolume.h"

namespace frost {

void FogVolume::reflect(Fields& f) {
    f("density", density)("albedo", albedo)("noiseStrength", noiseStrength)("noiseScale",
                                                                            noiseScale);
    f("wind", wind)("jittering", jittering)("raymarchQuality", raymarchQuality);
    f("raymarchMinStep", raymarchMinStep)("receiveShadows", receiveShadows);
}

void FogLight::reflect(Fields& f) {
    f("intensityMultiplier", intensityMultiplier)("rangeMultiplier", rangeMultiplier);
}

}  // namespace frost
