/*
 * Chooses between two material names for a mesh by comparing a quality level with a threshold,
 * once at start and again on each ApplyGraphicsSettings call.
 */
#include "game/environment/GraphicsMaterialChangerScript.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"

namespace VELKT {

void GraphicsMaterialChangerScript::reflect(frost::Fields& f) {
    f("meshRenderer", meshRenderer)("lowQualityMaterial", lowQualityMaterial)(
        "highQualityMaterial", highQualityMaterial)("highQualityLevel", highQualityLevel);
}

void GraphicsMaterialChangerScript::start() {
    ApplyGraphicsSettings(frost::QualitySettings::level());
}

// A level equal to the threshold counts as high: with highQualityLevel 2, level 1 gets the low
// material and level 2 the high one.
void GraphicsMaterialChangerScript::ApplyGraphicsSettings(int qualityLevel) {
    if (frost::MeshRenderer* renderer = meshRenderer.get())
        renderer->materialName =
            qualityLevel < highQualityLevel ? lowQualityMaterial : highQualityMaterial;
}

}  // namespace VELKT
