/*
 * Names the volume's settings for reflection. The volume hands each effect over as a nested value
 * whose own reflect names its fields, so a new setting needs a line here as well as in its struct.
 */
#include "engine/render/PostProcessVolume.h"

namespace frost {

void PostProcessVolume::Bloom::reflect(Fields& f) {
    f("enabled", enabled)("intensity", intensity)("threshold", threshold);
    f("highQualityFiltering", highQualityFiltering);
}

void PostProcessVolume::ChromaticAberration::reflect(Fields& f) {
    f("enabled", enabled)("intensity", intensity);
}

void PostProcessVolume::DepthOfField::reflect(Fields& f) {
    f("enabled", enabled)("focusDistance", focusDistance)("focalLength", focalLength)("aperture",
                                                                                      aperture);
}

void PostProcessVolume::ColorGrading::reflect(Fields& f) {
    f("enabled", enabled)("postExposure", postExposure)("contrast", contrast)("saturation",
                                                                              saturation);
    f("colorFilter", colorFilter);
}

void PostProcessVolume::Vignette::reflect(Fields& f) {
    f("enabled", enabled)("intensity", intensity);
}

// The effects nest under their own names, so several can have an `enabled` or an `intensity`
// without clashing.
void PostProcessVolume::reflect(Fields& f) {
    f("isGlobal", isGlobal)("weight", weight)("priority", priority);
    f("bloom", bloom)("chromaticAberration", chromaticAberration)("depthOfField", depthOfField);
    f("colorGrading", colorGrading)("vignette", vignette);
}

}  // namespace frost
