/*
 * Runs a candle group from the level's day and night state. The light is stepped every frame,
 * while flames and melting area are switched together through SetFlames when night begins or ends.
 * A missing level counts as day.
 */
#include "game/environment/CandlesScript.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "game/environment/EnvironmentStep.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void CandlesScript::reflect(frost::Fields& f) {
    f("flameParticles", flameParticles)("candlesLight", candlesLight)(
        "candlesFogLight", candlesFogLight)("meltingArea", meltingArea)("lightColorA", lightColorA)(
        "lightColorB", lightColorB);
}

void CandlesScript::awake() {
    _light.Initialize(candlesLight.get(), candlesFogLight.get());
    // Forces flames and melting area to match the stored flag, whatever the scene had set, so the
    // first night frame is seen as a change.
    SetFlames(false);
}

void CandlesScript::SetFlames(bool burning) {
    for (auto& flame : flameParticles)
        if (frost::ParticleSystem* p = flame.get()) p->emission.enabled = burning;
    if (MeltingAreaScript* area = meltingArea.get()) area->setEnabled(burning);
    _particlesEnabled = burning;
}

void CandlesScript::update() {
    LevelContext* tree = LevelContext::Current();
    bool night = tree && tree->IsNight();
    _light.Step(night, EnvironmentStep(tree), lightColorA, lightColorB, candlesLight.get(),
                candlesFogLight.get());
    // Switched once as night begins or ends, so other code may still toggle them in between.
    if (night != _particlesEnabled) SetFlames(night);
    // On the real clock the flames keep moving while the game's clock is stopped by a pause.
    bool paused = !tree || tree->IsPaused();
    for (auto& flame : flameParticles)
        if (frost::ParticleSystem* p = flame.get()) p->main.useUnscaledTime = paused;
}

}  // namespace VELKT
