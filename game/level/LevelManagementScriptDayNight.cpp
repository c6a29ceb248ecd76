// The level controller's day: sun and moon, sky, the engine's fog and the
// ambient light. The clock itself (DayClock) lives with the controller.
#include "game/level/LevelManagementScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/GameCameraScript.h"
#include "game/level/DayCycle.h"

namespace VELKT {

using frost::Color;
using frost::Light;
using frost::Vec3;
using frost::Vec4;

namespace {

// A result whose squared length is not above 0.5 is no unit vector, so the fallback stands in for
// it. A NaN fails the comparison as well and takes the same way out.
Vec3 AxisOr(Vec3 axis, Vec3 fallback) {
    Vec3 n = frost::normalized(axis);
    return glm::dot(n, n) > 0.5f ? n : fallback;
}

Vec4 Direction(Vec3 d) { return {d.x, d.y, d.z, 0}; }

}  // namespace

void LevelManagementScript::ReflectDayNightAndGraphics(frost::Fields& f) {
    f("sunLight", sunLight)("moonLight", moonLight)("sunColor", sunColor)("moonColor", moonColor)(
        "shadowStrength", shadowStrength)("lightRotationAxis", lightRotationAxis)("skyRotationAxis", skyRotationAxis);
    f("xmasColorOptions", xmasColorOptions)("regularXmasBlinkingTypes", regularXmasBlinkingTypes)("treeLight", treeLight);
    f("baseWindStrength", baseWindStrength)("nightWindStrength", nightWindStrength)(
        "snowmanCoordinationWindStrength", snowmanCoordinationWindStrength)(
        "snowmanCountWindMultiplier", snowmanCountWindMultiplier)("pickupCountWindMultiplier", pickupCountWindMultiplier);
    f("fogManager", fogManager)("fogVolume", fogVolume)("baseFogDensity", baseFogDensity)(
        "nightFogDensity", nightFogDensity)("snowmanCoordinationFogDensity", snowmanCoordinationFogDensity)(
        "fogWindSpeed", fogWindSpeed);
    f("skybox", skybox)("baseCloudIntensity", baseCloudIntensity)("nightCloudIntensity", nightCloudIntensity)(
        "coordinationCloudIntensity", coordinationCloudIntensity)("cloudScale", cloudScale)(
        "cloudWindSize", cloudWindSize);
    f("snowfallParticles", snowfallParticles)("snowfallForceField", snowfallForceField)(
        "snowfallBaseRate", snowfallBaseRate)("snowfallNightRate", snowfallNightRate)(
        "snowfallCoordinationRate", snowfallCoordinationRate)(
        "snowfallSnowmanCountMultiplierRate", snowfallSnowmanCountMultiplierRate)(
        "snowfallWindMultiplier", snowfallWindMultiplier)("boundsSize", boundsSize);
    // CurrentStartCamera takes the first entry whose timeOfDay is not before the clock, so
    // startCameras has to be listed in ascending time.
    f("gameCamera", gameCamera)("startCameras", startCameras);
}

// The night and wave parts add up instead of replacing each other: base 1, night 2 and wave 4 give
// 7 during a coordination at night, and 5 during one by day. Callers ease towards the sum, because
// it jumps when either condition flips.
float LevelManagementScript::Weather(float base, float night, float wave) const {
    return base + (DayCycle::IsNight(_timeOfDay) ? night : 0.0f) + (OngoingSnowmanCoordination() ? wave : 0.0f);
}

// Scene start: the lights as the starting time of day has them.
void LevelManagementScript::DaySceneStartLights() {
    float t = _timeOfDay;
    Color s = sunColor.evaluate(t), m = moonColor.evaluate(t);
    bool night = DayCycle::IsNight(t);
    Light* sun = sunLight.get();
    Light* moon = moonLight.get();
    if (sun) {
        sun->color = {s.r, s.g, s.b, 1};
        sun->intensity = s.a;
        // Sun() leaves the sun's shadow strength alone, so this value stays, whereas Moon()
        // rewrites the moon's on each call.
        sun->shadowStrength = shadowStrength;
        sun->setEnabled(!night);
        // Sun() and Moon() turn the lights from these stored rotations, not from the current ones,
        // so the angle does not accumulate. They must be taken before the first per-frame update
        // overwrites the scene's pose.
        _startSunlightRotation = sun->object().rotation();
    }
    if (moon) {
        moon->color = {m.r, m.g, m.b, 1};
        moon->intensity = m.a;
        moon->setEnabled(night);
        _startMoonlightRotation = moon->object().rotation();
    }
    // The alpha of both gradients carries the intensity. The daylight starts right at the leading
    // light's values, since easing from an unset colour would tint the first frames.
    Color on = night ? m : s;
    _dayLightColor = {on.r, on.g, on.b, 1};
    _dayLightIntensity = on.a;
    // Normalised once here because the per-frame code passes these to angleAxis, which needs a
    // unit axis.
    _normalizedLightRotationAxis = AxisOr(lightRotationAxis, {1, 0, 0});
    _normalizedSkyRotationAxis = AxisOr(skyRotationAxis, {0, 1, 0});
    // The sky probe alone lights reflections; the scene's own reflection starts dark.
    frost::RenderSettings::of(scene()).reflectionIntensity = 0;
}

// Scene start: sky, the loading fog closed over the level, snowfall.
void LevelManagementScript::DaySceneStartSky() {
    float t = _timeOfDay;
    frost::RenderSettings& rs = frost::RenderSettings::of(scene());
    if (!skybox.empty()) rs.skyMaterial = skybox;
    rs.skyParameters.setColor("SunColor", sunColor.evaluate(t));
    rs.skyParameters.setColor("MoonColor", moonColor.evaluate(t));
    // Clouds start at the base value even at night; SkyAndClouds then moves them to the full
    // Weather sum.
    _cloudsIntensity = baseCloudIntensity;
    rs.skyParameters.setVector("CloudIntensity", {_cloudsIntensity, cloudScale, 0, 0});
    rs.skyParameters.setVector("CloudOffset", Vec4(0.0f));

    Vec3 tree = object().position();
    if (frost::FogVolume* fog = fogVolume.get()) {
        // With a unit box about its centre, the volume reaches from half of boundsSize.y below the
        // tree to one boundsSize.y above it. For 40 the centre is 10 up and the height 60, so it
        // spans -20 to 40, and its top meets the snow emitter.
        fog->object().setPosition(tree + Vec3(0, 0.25f * boundsSize.y, 0));
        fog->object().setLocalScale({boundsSize.x, 1.5f * boundsSize.y, boundsSize.z});
        // Needs DaySceneStartLights to have run first, as that sets _dayLightColor.
        fog->albedo = _dayLightColor;
        fog->density = 1;
        fog->noiseStrength = 0;
    }
    if (frost::ParticleSystem* snow = snowfallParticles.get()) {
        snow->object().setPosition(tree + Vec3(0, boundsSize.y, 0));
        snow->emission.enabled = true;
        snow->emission.rateOverTime = snowfallBaseRate;
        snow->shape.scale = {boundsSize.x, boundsSize.z, 0};
        if (!snow->isPlaying()) snow->play();
    }
}

// Per frame, after the clock: lights, sky, fog, ambient light, wind, snowfall.
void LevelManagementScript::DayLightsAndWeather(float dt) {
    float t = _timeOfDay;
    Color s = sunColor.evaluate(t), m = moonColor.evaluate(t);
    // The order matters: Moon fills moonAngle for SkyAndClouds, and EngineFogAndAmbient reads the
    // enabled state, colour and rotation that Sun and Moon have just given the lights.
    Sun(t, s, m, dt);
    float moonAngle = 0;
    Moon(t, m, moonAngle);
    SkyAndClouds(s, m, moonAngle, dt);
    EngineFogAndAmbient(s, m, dt);
    Wind(dt);
    VolumetricFog(dt);
    Snowfall(dt);
}

void LevelManagementScript::Sun(float t, Color s, Color m, float dt) {
    // Both states are worked out even without a sun light, because the daylight below still needs
    // a leader.
    DayCycle::LightState sun = DayCycle::Sun(t, s, shadowStrength);
    DayCycle::LightState moon = DayCycle::Moon(t, m, shadowStrength);
    if (Light* light = sunLight.get()) {
        light->setEnabled(sun.on);
        if (sun.on) {
            light->color = sun.color;
            light->intensity = sun.intensity;
            light->object().setRotation(frost::angleAxis(sun.angle, _normalizedLightRotationAxis) *
                                        _startSunlightRotation);
        }
    }
    // The daylight follows whichever light leads: the sun by day, else the moon.
    const DayCycle::LightState& lead = sun.on ? sun : moon;
    // Using dt as the blend factor closes a share of the remaining gap: a step of 0.02 covers 2%
    // of it, so the handover between sun and moon fades.
    _dayLightColor = frost::lerp(_dayLightColor, lead.color, dt);
    _dayLightIntensity = frost::lerp(_dayLightIntensity, lead.intensity, dt);
    if (frost::FogVolume* fog = fogVolume.get()) fog->albedo = _dayLightColor;
    // Shaders get the leader's values at once, not the eased daylight.
    frost::RenderSettings::of(scene()).globalParameters.setVector(
        "_SunColor", {lead.color.r, lead.color.g, lead.color.b, lead.intensity});
}

void LevelManagementScript::Moon(float t, Color m, float& moonAngle) {
    DayCycle::LightState moon = DayCycle::Moon(t, m, shadowStrength);
    // Set before the early returns, so the stars keep turning when the moon light is missing or
    // off.
    moonAngle = moon.angle;
    Light* light = moonLight.get();
    if (!light) return;
    light->setEnabled(moon.on);
    light->shadowStrength = moon.shadowStrength;
    if (!moon.on) return;
    light->color = moon.color;
    light->intensity = moon.intensity;
    light->object().setRotation(frost::angleAxis(moon.angle, _normalizedLightRotationAxis) * _startMoonlightRotation);
}

void LevelManagementScript::SkyAndClouds(Color s, Color m, float moonAngle, float dt) {
    frost::PropertyBlock& sky = frost::RenderSettings::of(scene()).skyParameters;
    // The sky follows the clock even while a light is off (the sun sinks below
    // the horizon at night instead of standing where it set).
    float t = _timeOfDay;
    // At 0.25 the turn is 90 degrees and at 0.75 it is -90. The switch at 0.5 goes from 180 to
    // -180, which is the same orientation, so the moon does not jump.
    float moonTurn = t <= 0.5f ? 360.0f * t : -360.0f * (1 - t);
    // The sun stands at its start rotation at 0.5, 75 degrees before it at 0.25 and 75 past it at
    // 0.75. A missing light falls back to the identity rotation, so the sky still has a direction.
    Vec3 sunForward = frost::angleAxis(300.0f * (t - 0.5f), _normalizedLightRotationAxis) *
                      (sunLight ? _startSunlightRotation : frost::Quat(1, 0, 0, 0)) * frost::kForward;
    Vec3 moonForward = frost::angleAxis(moonTurn, _normalizedLightRotationAxis) *
                       (moonLight ? _startMoonlightRotation : frost::Quat(1, 0, 0, 0)) * frost::kForward;
    sky.setColor("SunColor", s);
    sky.setColor("MoonColor", m);
    // A light shines along its forward, so the direction towards the sun or moon is the negated
    // one.
    sky.setVector("SunDirection", Direction(-sunForward));
    sky.setVector("MoonDirection", Direction(-moonForward));
    sky.setVector("StarsRotation", {_normalizedSkyRotationAxis.x, _normalizedSkyRotationAxis.y,
                                    _normalizedSkyRotationAxis.z, -moonAngle});

    // A steady one unit per second at most: a gap of 0.5 closes in half a second.
    _cloudsIntensity = frost::moveTowards(
        _cloudsIntensity, Weather(baseCloudIntensity, nightCloudIntensity, coordinationCloudIntensity), dt);
    // Per frame, not per second, and with last frame's wind.
    _cloudsOffset.x -= _windDirection.x * _windStrength * cloudWindSize;
    _cloudsOffset.y += _windDirection.y * _windStrength * cloudWindSize;
    sky.setVector("CloudIntensity", {_cloudsIntensity, cloudScale, 0, 0});
    sky.setVector("CloudOffset", {_cloudsOffset.x, _cloudsOffset.y, 0, 0});
}

void LevelManagementScript::EngineFogAndAmbient(Color s, Color m, float dt) {
    frost::RenderSettings& rs = frost::RenderSettings::of(scene());
    // The stronger alpha picks the colour, and a tie goes to the sun.
    rs.fogColor = frost::lerp(rs.fogColor, s.a >= m.a ? s : m, dt);
    // A Weather sum of 2 gives a target of 0.15, reached from zero in three seconds at 0.05 per
    // second.
    rs.fogDensity = frost::moveTowards(
        rs.fogDensity, Weather(baseFogDensity, nightFogDensity, snowmanCoordinationFogDensity) * 0.075f, 0.05f * dt);

    // Built afresh on each call; adding to the previous probe would brighten the scene without
    // end.
    frost::SphericalHarmonics probe;
    for (Light* light : {sunLight.get(), moonLight.get()})
        if (light && light->enabled())
            probe.addDirectionalLight(-light->object().forward(), light->color,
                                      light->intensity * AMBIENT_SUN_INTENSITY);
    Color fog = rs.fogColor;
    // The fog colour's alpha is an intensity too, so the ambient light dims and brightens with the
    // sun or moon behind it.
    float f = fog.a;
    // Sky, ground and horizon are imitated by fog-coloured lights from six directions, each group
    // with its own weight.
    probe.addDirectionalLight(frost::kUp, fog, f * AMBIENT_SKY_INTENSITY);
    probe.addDirectionalLight(-frost::kUp, fog, f * AMBIENT_GROUND_INTENSITY);
    for (Vec3 side : {frost::kRight, -frost::kRight, frost::kForward, -frost::kForward})
        probe.addDirectionalLight(side, fog, f * AMBIENT_HORIZON_INTENSITY);
    rs.ambientProbe = probe;
}

}  // namespace VELKT
