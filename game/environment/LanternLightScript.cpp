/*
 * Drives a lantern's light, fog light and glowing mesh from the level's day or night state.
 * NightLight moves the light first, then the mesh emission is derived from the light's resulting
 * colour and intensity, so Step has to run before the emission is written. With no current level
 * it behaves as by day.
 */
#include "game/environment/LanternLightScript.h"

#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/EnvironmentStep.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void LanternLightScript::reflect(frost::Fields& f) {
    f("lanternMesh", lanternMesh)("lanternLight", lanternLight)("lanternFogLight", lanternFogLight)(
        "lightColorA", lightColorA)("lightColorB", lightColorB);
}

void LanternLightScript::SetEmission(frost::Color color) {
    if (frost::MeshRenderer* mesh = lanternMesh.get())
        mesh->properties.setColor("_EmissionColor", color);
}

void LanternLightScript::awake() {
    _light.Initialize(lanternLight.get(), lanternFogLight.get());
    SetEmission(frost::Color::black());
    _isEmissionBlack = true;
}

void LanternLightScript::update() {
    LevelContext* tree = LevelContext::Current();
    bool night = tree && tree->IsNight();
    frost::Light* light = lanternLight.get();
    _light.Step(night, EnvironmentStep(tree), lightColorA, lightColorB, light,
                lanternFogLight.get());
    if (!light) return;
    if (night) {
        // At night the glow takes the colour alone; the intensity flicker does not dim it.
        SetEmission(light->color);
        _isEmissionBlack = false;
    } else if (!_isEmissionBlack) {
        // The glow fades with the light until it has been written black once.
        float k = light->enabled() ? light->intensity : 0.0f;
        // Scaled by intensity: colour (1, 0.5, 0) at intensity 0.5 gives (0.5, 0.25, 0).
        SetEmission({light->color.r * k, light->color.g * k, light->color.b * k, 1});
        _isEmissionBlack = k <= 0;
    }
}

}  // namespace VELKT
