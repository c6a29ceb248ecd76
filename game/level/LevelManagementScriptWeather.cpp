// The level controller's weather and festive lights: wind and its tilt
// control, the volumetric fog that doubles as the loading curtain, snowfall,
// and the tree's lights.
#include "game/level/LevelManagementScript.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/level/XMASLightAnimation.h"

namespace VELKT {

using frost::Time;
using frost::Vec2;

// Colours and blinking are drawn independently, and an empty option list leaves the previous
// choice in place. mustSelect gets past the check for a running game.
void LevelManagementScript::SelectXMASLights(bool mustSelect) {
    // Tapping the tree changes the lights only before a game; the menu's
    // countdown and loading will count too once the menu controller exists.
    if (!mustSelect && _isGameStarted) return;
    if (!xmasColorOptions.empty())
        _selectedXMASColors = xmasColorOptions[static_cast<size_t>(
            frost::Random::range(0, static_cast<int>(xmasColorOptions.size())))];
    // The first level of a process always shows one of the regular modes.
    if (frost::Random::value() <= 0.75f || _firstPlay) {
        if (!regularXmasBlinkingTypes.empty())
            _selectedXMASBlinking = regularXmasBlinkingTypes[static_cast<size_t>(
                frost::Random::range(0, static_cast<int>(regularXmasBlinkingTypes.size())))];
    } else {
        // Reached by roughly one draw in four, and not while _firstPlay is set.
        _selectedXMASBlinking = ALL_XMAS_BLINKING_TYPES[static_cast<size_t>(
            frost::Random::range(0, static_cast<int>(ALL_XMAS_BLINKING_TYPES.size())))];
    }
}

// Turns the input to match the camera and adds it to the desired direction. Repeated pushes pile
// up there, and Wind gradually pulls the sum back to unit length.
void LevelManagementScript::WindDirectionControl(Vec2 direction) {
    Vec2 r = RotateInputForCamera(direction);
    // Only long input is shortened, so a gentle tilt still counts for less than a full one.
    if (glm::dot(r, r) > 1.0f) r = frost::normalized(r);
    _desiredWindDirection += r;
}

// The blended weather strength plus a share for each snowman and pickup. The result is not capped
// here; Wind applies the limit.
float LevelManagementScript::WindStrengthTarget(int snowmen, int pickups) const {
    return Weather(baseWindStrength, nightWindStrength, snowmanCoordinationWindStrength) +
           snowmanCountWindMultiplier * static_cast<float>(snowmen) +
           pickupCountWindMultiplier * static_cast<float>(pickups);
}

// Works in two stages: the desired direction settles first, then the actual wind follows it at a
// limited rate. With dt = 0.02 the lerp factor is 0.08, so a desired vector of length 3 shrinks to
// 2.84 in one call.
void LevelManagementScript::Wind(float dt) {
    // A push decays back to unit length; a push that cancels the wind out
    // leaves it blowing where it blew.
    if (glm::dot(_desiredWindDirection, _desiredWindDirection) > 1e-8f)
        _desiredWindDirection = frost::lerp(_desiredWindDirection, frost::normalized(_desiredWindDirection),
                                            frost::clamp01(4.0f * dt));
    else
        _desiredWindDirection = _windDirection;
    // The vector moves in a straight line rather than turning, so it is shorter than one on the
    // way and the wind weakens. A full reversal covers a distance of 2 at 0.25 per second, which
    // takes 8 seconds and passes through calm.
    _windDirection = frost::moveTowards(_windDirection, frost::normalized(_desiredWindDirection), 0.25f * dt);
    _windStrength = std::min(
        MAX_WIND_STRENGTH, frost::moveTowards(_windStrength, WindStrengthTarget(SnowmanCount(), PickupCount()), dt));

    // VolumetricFog and Snowfall build the same scaled vector, so a change to the factor here must
    // be made there too. Its y component is the world's z axis.
    Vec2 w = _windDirection * (_windStrength * 0.75f);
    frost::PropertyBlock& globals = frost::RenderSettings::of(scene()).globalParameters;
    globals.setVector("TwistWindDirection", {w.x, 0, w.y, 0});
    globals.setFloat("TwistWindScale", 4);
    // Outside a running game the animation uses unscaled time, so it keeps moving whatever the
    // time scale is. FestiveLights follows the same rule.
    bool realClock = IsPaused() || !IsGameGoing();
    globals.setFloat("AnimationTime", static_cast<float>(realClock ? Time::unscaledTime() : Time::time()));
}

// No menu controller loads scenes yet; once it does, its loading closes the fog.
bool LevelManagementScript::MenuIsLoadingLevel() const { return false; }

// Moves the fog through three states: closing while a level loads, opening to the base density,
// then following the weather. _loadingFogDissapeared separates the last two.
void LevelManagementScript::VolumetricFog(float dt) {
    frost::FogVolume* fog = fogVolume.get();
    if (!fog || !fog->object().activeInHierarchy()) return;
    Vec2 w = _windDirection * (_windStrength * 0.75f);
    fog->wind = {w.x * fogWindSpeed, 0, w.y * fogWindSpeed};
    // The lower of the two render scales decides the jitter, held between 0 and 1.
    fog->jittering = frost::clamp01(std::min(ResolutionScale(), StaticRenderScale()));
    // The curtain closes on unscaled time, so it still works while game time is stopped.
    float real = Time::unscaledDeltaTime();
    if (MenuIsLoadingLevel()) {
        fog->noiseStrength = frost::moveTowards(fog->noiseStrength, 0, real);
        fog->density = frost::moveTowards(fog->density, 1, real);
        return;
    }
    fog->noiseStrength = frost::moveTowards(fog->noiseStrength, FOG_NOISE_STRENGTH, real);
    if (_loadingFogDissapeared) {
        // Weather changes are meant to creep: at 0.05 per second a density change of 0.1 takes two
        // seconds.
        fog->density = frost::moveTowards(
            fog->density, Weather(baseFogDensity, nightFogDensity, snowmanCoordinationFogDensity), 0.05f * dt);
    } else {
        fog->density = frost::moveTowards(fog->density, baseFogDensity, dt);
        // The exact comparison relies on moveTowards landing on its target instead of stopping
        // just short of it.
        if (fog->density == baseFogDensity) _loadingFogDissapeared = true;
    }
}

// Jumps straight to the state that VolumetricFog would otherwise fade to, and sets the flag so
// that its later calls go on with the weather instead of opening again.
void LevelManagementScript::OpenLoadingFog() {
    frost::FogVolume* fog = fogVolume.get();
    if (!fog) return;
    if (MenuIsLoadingLevel()) {
        fog->noiseStrength = 0;
        fog->density = 1;
        return;
    }
    fog->noiseStrength = FOG_NOISE_STRENGTH;
    if (_loadingFogDissapeared && IsGameGoing()) {
        fog->density = Weather(baseFogDensity, nightFogDensity, snowmanCoordinationFogDensity);
    } else {
        fog->density = baseFogDensity;
        _loadingFogDissapeared = true;
    }
}

// Reports how far the curtain is closed, reaching 1 only when the noise is gone and the density is
// at least 1. Noise at half strength with a density of 0.8 gives 0.5 * 0.8 = 0.4.
float LevelManagementScript::FogLoadingAnimationProgress() const {
    const frost::FogVolume* fog = fogVolume.get();
    // Nothing to wait for without a fog volume: the curtain counts as closed.
    if (!fog) return 1;
    float open = frost::clamp01(fog->noiseStrength / FOG_NOISE_STRENGTH);
    return frost::clamp01((1 - open) * frost::clamp01(fog->density));
}

void LevelManagementScript::Snowfall(float dt) {
    float windStrength = _windStrength;
    Vec2 w = _windDirection * (windStrength * 0.75f);
    if (frost::ParticleSystem* snow = snowfallParticles.get()) {
        // Snow keeps falling behind a paused game.
        snow->main.useUnscaledTime = IsPaused();
        snow->emission.rateOverTime = Weather(snowfallBaseRate, snowfallNightRate, snowfallCoordinationRate) +
                                      snowfallSnowmanCountMultiplierRate * static_cast<float>(SnowmanCount());
        // The noise closes a fraction of the gap per call, 1 percent at dt = 0.02, so gusts build
        // and fade smoothly.
        snow->noise.strength = frost::lerp(snow->noise.strength, windStrength * 0.5f * snowfallWindMultiplier,
                                           0.5f * dt);
    }
    if (frost::ParticleForceField* field = snowfallForceField.get())
        field->direction = {w.x * snowfallWindMultiplier, -0.25f * windStrength, w.y * snowfallWindMultiplier};
}

void LevelManagementScript::FestiveLights() {
    bool realClock = IsPaused() || !IsGameGoing();
    double clock = realClock ? Time::unscaledTime() : Time::time();
    XMASLightAnimation::Frame frame = XMASLightAnimation::Evaluate(_selectedXMASBlinking, _selectedXMASColors, clock);
    // Kept so that others can read the colours of the current frame without evaluating the
    // animation again.
    _currentXMASColors = frame.colors;
    if (frost::Light* light = treeLight.get()) {
        light->color = frame.treeLight;
        light->intensity = XMAS_LIGHT_STRENGTH;
    }
}

frost::FogVolume* LevelManagementScript::LevelFogVolume() const { return fogVolume.get(); }

}  // namespace VELKT
