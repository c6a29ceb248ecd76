/*
 * Makes a local fog volume copy the level's wind, colour and density, scaled by its own
 * multipliers. Start does this once without touching jittering, and update repeats it while the
 * volume's object is active.
 */
#include "game/environment/FogManagementScript.h"

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/FogVolume.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void FogManagementScript::reflect(frost::Fields& f) {
    f("fogVolume", fogVolume)("raymarchQuality", raymarchQuality)(
        "raymarchMinStepMultiplier", raymarchMinStepMultiplier)("windSpeed", windSpeed)("density",
                                                                                        density);
}

void FogManagementScript::Follow(bool withDithering) {
    LevelContext* tree = LevelContext::Current();
    frost::FogVolume* fog = fogVolume.get();
    if (!tree || !fog) return;
    // The level's own volume is optional: without it wind and jittering keep their values, but
    // colour and density still follow.
    if (const frost::FogVolume* main = tree->LevelFogVolume()) {
        fog->wind = main->wind * windSpeed;
        if (withDithering) fog->jittering = main->jittering;
    }
    fog->albedo = tree->DayLightColor();
    fog->density = density * tree->BaseFogDensity();
}

void FogManagementScript::start() {
    Follow(false);
}

void FogManagementScript::update() {
    if (fogVolume && fogVolume->object().activeInHierarchy()) Follow(true);
}

void FogManagementScript::ApplyGraphicsSettings(bool isActive, int raymarchQualityLevel,
                                                float raymarchMinStep, bool receiveShadows) {
    frost::FogVolume* fog = fogVolume.get();
    if (!fog) return;
    fog->object().setActive(isActive);
    // A hidden volume keeps its old settings, and update skips it too.
    if (!isActive) return;
    // A multiplier of 0.5 at level 4 gives 2, while 2 at level 4 gives 8 and is cut to 6.
    fog->raymarchQuality = frost::clamp(
        frost::roundToInt(raymarchQuality * static_cast<float>(raymarchQualityLevel)), 1, 6);
    fog->raymarchMinStep = frost::clamp(raymarchMinStepMultiplier * raymarchMinStep, 0.1f, 8.0f);
    fog->receiveShadows = receiveShadows;
}

}  // namespace VELKT
