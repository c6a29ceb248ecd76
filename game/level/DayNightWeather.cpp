/*
 * Keeps a level's time of day and drives its sun, moon, sky, clouds, fog, ambient light, wind,
 * snowfall and festive lights. The settings belong to the level controller; the running state is
 * held here. Creation picks the starting time, the two scene-start methods set the scene up from
 * it, and from then on Clock has to run before Step, whose helpers read the stored day fraction.
 * Within Step the clouds come before the wind and so drift with the previous frame's wind, while
 * fog and snowfall use the new one.
 */
#include "game/level/DayNightWeather.h"
#include "game/shared/MenuControl.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/GameCameraScript.h"
#include "game/level/DayCycle.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/XMASLightAnimation.h"

namespace VELKT {

using frost::Color;
using frost::Light;
using frost::Time;
using frost::Vec2;
using frost::Vec3;
using frost::Vec4;

namespace {

// A usable axis has squared length 1 once normalized and passes the test. For a zero axis the
// comparison fails whether normalizing gives zero or not-a-number, so the fallback is taken.
Vec3 AxisOr(Vec3 axis, Vec3 fallback) {
    Vec3 n = frost::normalized(axis);
    return glm::dot(n, n) > 0.5f ? n : fallback;
}

Vec4 Direction(Vec3 d) {
    return {d.x, d.y, d.z, 0};
}

}  // namespace

void DayNightWeather::Reflect(LevelManagementScript& level, frost::Fields& f) {
    f("dayDuration", level.dayDuration);
    f("sunLight", level.sunLight)("moonLight", level.moonLight)("sunColor", level.sunColor)(
        "moonColor", level.moonColor)("shadowStrength", level.shadowStrength)(
        "lightRotationAxis", level.lightRotationAxis)("skyRotationAxis", level.skyRotationAxis);
    f("xmasColorOptions", level.xmasColorOptions)(
        "regularXmasBlinkingTypes", level.regularXmasBlinkingTypes)("treeLight", level.treeLight);
    f("baseWindStrength", level.baseWindStrength)("nightWindStrength", level.nightWindStrength)(
        "snowmanCoordinationWindStrength", level.snowmanCoordinationWindStrength)(
        "snowmanCountWindMultiplier", level.snowmanCountWindMultiplier)(
        "pickupCountWindMultiplier", level.pickupCountWindMultiplier);
    f("fogManager", level.fogManager)("fogVolume", level.fogVolume)(
        "baseFogDensity", level.baseFogDensity)("nightFogDensity", level.nightFogDensity)(
        "snowmanCoordinationFogDensity", level.snowmanCoordinationFogDensity)("fogWindSpeed",
                                                                              level.fogWindSpeed);
    f("skybox", level.skybox)("baseCloudIntensity", level.baseCloudIntensity)(
        "nightCloudIntensity", level.nightCloudIntensity)("coordinationCloudIntensity",
                                                          level.coordinationCloudIntensity)(
        "cloudScale", level.cloudScale)("cloudWindSize", level.cloudWindSize);
    f("snowfallParticles", level.snowfallParticles)("snowfallForceField", level.snowfallForceField)(
        "snowfallBaseRate", level.snowfallBaseRate)("snowfallNightRate", level.snowfallNightRate)(
        "snowfallCoordinationRate", level.snowfallCoordinationRate)(
        "snowfallSnowmanCountMultiplierRate", level.snowfallSnowmanCountMultiplierRate)(
        "snowfallWindMultiplier", level.snowfallWindMultiplier)("boundsSize", level.boundsSize);
}

// Both extras can apply at once: base 1, night 0.5 and wave 2 give 3.5 at t = 0.1 during a
// coordination, and 1 on a quiet day. The sum jumps when either condition changes, so Step eases
// clouds, fog and wind toward it; the snowfall rate takes it directly.
float DayNightWeather::Weather(const LevelManagementScript& level, float base, float night,
                               float wave) const {
    return base + (DayCycle::IsNight(_timeOfDay) ? night : 0.0f) +
           (level.OngoingSnowmanCoordination() ? wave : 0.0f);
}

// Scene start: the lights as the starting time of day has them.
void DayNightWeather::SceneStartLights(LevelManagementScript& level) {
    // Unlike Step, this uses no dawn or dusk fades and enables just one of the two lights, chosen
    // by the night test.
    float t = _timeOfDay;
    Color s = level.sunColor.evaluate(t), m = level.moonColor.evaluate(t);
    bool night = DayCycle::IsNight(t);
    Light* sun = level.sunLight.get();
    Light* moon = level.moonLight.get();
    if (sun) {
        sun->color = {s.r, s.g, s.b, 1};
        sun->intensity = s.a;
        sun->shadowStrength = level.shadowStrength;
        sun->setEnabled(!night);
        // Later turns are applied to this stored rotation, not to the current one, so they do not
        // add up from frame to frame. It must be read before Step first turns the light.
        _startSunlightRotation = sun->object().rotation();
    }
    if (moon) {
        moon->color = {m.r, m.g, m.b, 1};
        moon->intensity = m.a;
        moon->setEnabled(night);
        _startMoonlightRotation = moon->object().rotation();
    }
    // SceneStartSky tints the fog with this colour, so the lights have to be set up before the
    // sky.
    Color on = night ? m : s;
    _dayLightColor = {on.r, on.g, on.b, 1};
    _dayLightIntensity = on.a;
    _normalizedLightRotationAxis = AxisOr(level.lightRotationAxis, {1, 0, 0});
    _normalizedSkyRotationAxis = AxisOr(level.skyRotationAxis, {0, 1, 0});
    // The sky probe alone lights reflections; the scene's own reflection starts dark.
    frost::RenderSettings::of(level.scene()).reflectionIntensity = 0;
}

// Scene start: sky, the loading fog closed over the level, snowfall.
void DayNightWeather::SceneStartSky(LevelManagementScript& level) {
    float t = _timeOfDay;
    frost::RenderSettings& rs = frost::RenderSettings::of(level.scene());
    // With no skybox set, the scene keeps the sky material it already has.
    if (!level.skybox.empty()) rs.skyMaterial = level.skybox;
    rs.skyParameters.setColor("SunColor", level.sunColor.evaluate(t));
    rs.skyParameters.setColor("MoonColor", level.moonColor.evaluate(t));
    _cloudsIntensity = level.baseCloudIntensity;
    rs.skyParameters.setVector("CloudIntensity", {_cloudsIntensity, level.cloudScale, 0, 0});
    rs.skyParameters.setVector("CloudOffset", Vec4(0.0f));

    Vec3 tree = level.object().position();
    // The centre is raised by a quarter of the height and the box is half as tall again. With a
    // height of 40, a volume centred on its object runs from 20 below the tree to 40 above it, the
    // height at which the snow emitter is placed.
    if (frost::FogVolume* fog = level.fogVolume.get()) {
        fog->object().setPosition(tree + Vec3(0, 0.25f * level.boundsSize.y, 0));
        fog->object().setLocalScale(
            {level.boundsSize.x, 1.5f * level.boundsSize.y, level.boundsSize.z});
        fog->albedo = _dayLightColor;
        // Full density without noise is the closed curtain, the state for which
        // FogLoadingAnimationProgress returns 1.
        fog->density = 1;
        fog->noiseStrength = 0;
    }
    if (frost::ParticleSystem* snow = level.snowfallParticles.get()) {
        snow->object().setPosition(tree + Vec3(0, level.boundsSize.y, 0));
        snow->emission.enabled = true;
        snow->emission.rateOverTime = level.snowfallBaseRate;
        // The level's depth goes into the second axis and the third is zero, which keeps the
        // emitter a flat rectangle.
        snow->shape.scale = {level.boundsSize.x, level.boundsSize.z, 0};
        if (!snow->isPlaying()) snow->play();
    }
    // Makes the next Step take its daylight and engine fog targets at once instead of easing in
    // from old values.
    _settle = true;
}

// Per frame, after the clock: lights, sky, fog, ambient light, wind, snowfall.
void DayNightWeather::Step(LevelManagementScript& level, float dt) {
    float t = _timeOfDay;
    Color s = level.sunColor.evaluate(t), m = level.moonColor.evaluate(t);
    Sun(level, t, s, m, dt);
    float moonAngle = 0;
    Moon(level, t, m, moonAngle);
    SkyAndClouds(level, s, m, moonAngle, dt);
    EngineFogAndAmbient(level, s, m, dt);
    // Cleared only after Sun and EngineFogAndAmbient, the two steps that read it; clearing it
    // earlier would make the fog ease when it should jump.
    _settle = false;
    Wind(level, dt);
    VolumetricFog(level, dt);
    Snowfall(level, dt);
}

void DayNightWeather::Sun(LevelManagementScript& level, float t, Color s, Color m, float dt) {
    // Both states are needed even without light objects, because the daylight below may follow the
    // moon.
    DayCycle::LightState sun = DayCycle::Sun(t, s, level.shadowStrength);
    DayCycle::LightState moon = DayCycle::Moon(t, m, level.shadowStrength);
    if (Light* light = level.sunLight.get()) {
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
    if (_settle) {
        _dayLightColor = lead.color;
        _dayLightIntensity = lead.intensity;
    } else {
        // The lead changes at 0.2 and 0.8, where the sun's fade is near zero and the moon's near
        // full, so the raw intensity jumps. Easing hides that: a frame of 0.02 s covers 2 percent
        // of the remaining gap.
        _dayLightColor = frost::lerp(_dayLightColor, lead.color, dt);
        _dayLightIntensity = frost::lerp(_dayLightIntensity, lead.intensity, dt);
    }
    if (frost::FogVolume* fog = level.fogVolume.get()) fog->albedo = _dayLightColor;
    frost::RenderSettings::of(level.scene())
        .globalParameters.setVector("_SunColor",
                                    {lead.color.r, lead.color.g, lead.color.b, lead.intensity});
}

void DayNightWeather::Moon(LevelManagementScript& level, float t, Color m, float& moonAngle) {
    DayCycle::LightState moon = DayCycle::Moon(t, m, level.shadowStrength);
    // Handed out before the null check, because SkyAndClouds turns the stars by it even in a level
    // without a moon light.
    moonAngle = moon.angle;
    Light* light = level.moonLight.get();
    if (!light) return;
    light->setEnabled(moon.on);
    // Written while the moon is off as well; DayCycle then reports a strength of 0.
    light->shadowStrength = moon.shadowStrength;
    if (!moon.on) return;
    light->color = moon.color;
    light->intensity = moon.intensity;
    light->object().setRotation(frost::angleAxis(moon.angle, _normalizedLightRotationAxis) *
                                _startMoonlightRotation);
}

void DayNightWeather::SkyAndClouds(LevelManagementScript& level, Color s, Color m, float moonAngle,
                                   float dt) {
    frost::PropertyBlock& sky = frost::RenderSettings::of(level.scene()).skyParameters;
    // The sky follows the clock even while a light is off (the sun sinks below
    // the horizon at night instead of standing where it set).
    float t = _timeOfDay;
    // Worked out again here because DayCycle leaves the angle at 0 for a light that is off. At t =
    // 0.9, for example, the sun below has turned by 120 degrees, beyond the 90 at which it sets.
    float moonTurn = t <= 0.5f ? 360.0f * t : -360.0f * (1 - t);
    // Without a light object the turn starts from the identity rotation, so the sky still gets a
    // defined direction.
    Vec3 sunForward = frost::angleAxis(300.0f * (t - 0.5f), _normalizedLightRotationAxis) *
                      (level.sunLight ? _startSunlightRotation : frost::Quat(1, 0, 0, 0)) *
                      frost::kForward;
    Vec3 moonForward = frost::angleAxis(moonTurn, _normalizedLightRotationAxis) *
                       (level.moonLight ? _startMoonlightRotation : frost::Quat(1, 0, 0, 0)) *
                       frost::kForward;
    sky.setColor("SunColor", s);
    sky.setColor("MoonColor", m);
    // A light's forward is the way its rays travel; the sky wants the direction toward the body,
    // hence the minus.
    sky.setVector("SunDirection", Direction(-sunForward));
    sky.setVector("MoonDirection", Direction(-moonForward));
    sky.setVector("StarsRotation", {_normalizedSkyRotationAxis.x, _normalizedSkyRotationAxis.y,
                                    _normalizedSkyRotationAxis.z, -moonAngle});

    // Moves by at most 1 per second, so nightfall or a coordination does not make the clouds jump.
    _cloudsIntensity =
        frost::moveTowards(_cloudsIntensity,
                           Weather(level, level.baseCloudIntensity, level.nightCloudIntensity,
                                   level.coordinationCloudIntensity),
                           dt);
    // Per frame, not per second, and with last frame's wind.
    _cloudsOffset.x -= _windDirection.x * _windStrength * level.cloudWindSize;
    _cloudsOffset.y += _windDirection.y * _windStrength * level.cloudWindSize;
    sky.setVector("CloudIntensity", {_cloudsIntensity, level.cloudScale, 0, 0});
    sky.setVector("CloudOffset", {_cloudsOffset.x, _cloudsOffset.y, 0, 0});
}

void DayNightWeather::EngineFogAndAmbient(LevelManagementScript& level, Color s, Color m,
                                          float dt) {
    frost::RenderSettings& rs = frost::RenderSettings::of(level.scene());
    // Compares the gradients' alpha, which is their intensity, without the dawn and dusk fades; a
    // tie goes to the sun.
    Color fogTarget = s.a >= m.a ? s : m;
    // Shares the density settings of the volumetric fog, scaled down for the engine's distance
    // fog: a sum of 0.4 becomes 0.03.
    float densityTarget = Weather(level, level.baseFogDensity, level.nightFogDensity,
                                  level.snowmanCoordinationFogDensity) *
                          0.075f;
    if (_settle) {
        rs.fogColor = fogTarget;
        rs.fogDensity = densityTarget;
    } else {
        rs.fogColor = frost::lerp(rs.fogColor, fogTarget, dt);
        rs.fogDensity = frost::moveTowards(rs.fogDensity, densityTarget, 0.05f * dt);
    }

    // Built from an empty probe every frame; adding to the old one would make the ambient light
    // grow without end.
    frost::SphericalHarmonics probe;
    for (Light* light : {level.sunLight.get(), level.moonLight.get()})
        if (light && light->enabled())
            probe.addDirectionalLight(
                -light->object().forward(), light->color,
                light->intensity * LevelManagementScript::AMBIENT_SUN_INTENSITY);
    // The eased fog colour also carries the gradient's intensity in its alpha, so the sky, ground
    // and horizon parts all dim and brighten with it.
    Color fog = rs.fogColor;
    float f = fog.a;
    probe.addDirectionalLight(frost::kUp, fog, f * LevelManagementScript::AMBIENT_SKY_INTENSITY);
    probe.addDirectionalLight(-frost::kUp, fog,
                              f * LevelManagementScript::AMBIENT_GROUND_INTENSITY);
    for (Vec3 side : {frost::kRight, -frost::kRight, frost::kForward, -frost::kForward})
        probe.addDirectionalLight(side, fog, f * LevelManagementScript::AMBIENT_HORIZON_INTENSITY);
    rs.ambientProbe = probe;
}

// Festive lights, wind, volumetric fog and snowfall.

void DayNightWeather::SelectXMASLights(LevelManagementScript& level, bool mustSelect) {
    // Tapping the tree changes the lights only before a game, not during the
    // countdown or a load.
    MenuControl* menu = MenuControl::Current();
    // `mustSelect` skips these conditions, so a caller can force a choice at any time. Without a
    // menu only the started game blocks a change.
    if (!mustSelect &&
        (level._isGameStarted || (menu && (menu->IsStartingGame() || menu->IsLoadingLevel()))))
        return;
    // An empty list keeps the colours chosen before and avoids indexing into nothing.
    if (!level.xmasColorOptions.empty())
        _selectedXMASColors = level.xmasColorOptions[static_cast<size_t>(
            frost::Random::range(0, static_cast<int>(level.xmasColorOptions.size())))];
    // The first level of a process always shows one of the regular modes.
    if (frost::Random::value() <= 0.75f || LevelManagementScript::_firstPlay) {
        // The random value is drawn before the first-play flag is tested, so that draw happens
        // whatever the flag says. An empty list leaves the blinking mode as it was.
        if (!level.regularXmasBlinkingTypes.empty())
            _selectedXMASBlinking = level.regularXmasBlinkingTypes[static_cast<size_t>(
                frost::Random::range(0, static_cast<int>(level.regularXmasBlinkingTypes.size())))];
    } else {
        _selectedXMASBlinking = ALL_XMAS_BLINKING_TYPES[static_cast<size_t>(
            frost::Random::range(0, static_cast<int>(ALL_XMAS_BLINKING_TYPES.size())))];
    }
}

void DayNightWeather::WindDirectionControl(LevelManagementScript& level, Vec2 direction) {
    Vec2 r = level.RotateInputForCamera(direction);
    // Only input longer than 1 is shortened; a gentle push keeps its smaller effect and a zero
    // input is never normalized.
    if (glm::dot(r, r) > 1.0f) r = frost::normalized(r);
    // Pushes add up, so repeated input outweighs the old direction; Wind then draws the sum back
    // to unit length.
    _desiredWindDirection += r;
}

// The counts are parameters, so the target can be asked for numbers other than the current ones.
// With a snowman multiplier of 0.1, ten snowmen add 1 to the weather's sum.
float DayNightWeather::WindStrengthTarget(const LevelManagementScript& level, int snowmen,
                                          int pickups) const {
    return Weather(level, level.baseWindStrength, level.nightWindStrength,
                   level.snowmanCoordinationWindStrength) +
           level.snowmanCountWindMultiplier * static_cast<float>(snowmen) +
           level.pickupCountWindMultiplier * static_cast<float>(pickups);
}

void DayNightWeather::Wind(LevelManagementScript& level, float dt) {
    // A push decays back to unit length; a push that cancels the wind out
    // leaves it blowing where it blew.
    if (glm::dot(_desiredWindDirection, _desiredWindDirection) > 1e-8f)
        _desiredWindDirection =
            frost::lerp(_desiredWindDirection, frost::normalized(_desiredWindDirection),
                        frost::clamp01(4.0f * dt));
    else
        _desiredWindDirection = _windDirection;
    // The vector moves in a straight line instead of rotating, so its length dips during a turn. A
    // full reversal covers a distance of 2, which takes 8 seconds at 0.25 per second, with the
    // wind calm halfway.
    _windDirection =
        frost::moveTowards(_windDirection, frost::normalized(_desiredWindDirection), 0.25f * dt);
    // The strength changes by at most 1 per second, and the cap applies to the result, so a target
    // above the maximum just holds it there.
    _windStrength =
        std::min(LevelManagementScript::MAX_WIND_STRENGTH,
                 frost::moveTowards(
                     _windStrength,
                     WindStrengthTarget(level, level.SnowmanCount(), level.PickupCount()), dt));

    // VolumetricFog and Snowfall build the same scaled vector; change the factor in all three
    // places or fog, snow and swaying objects drift apart.
    Vec2 w = _windDirection * (_windStrength * 0.75f);
    frost::PropertyBlock& globals = frost::RenderSettings::of(level.scene()).globalParameters;
    globals.setVector("TwistWindDirection", {w.x, 0, w.y, 0});
    globals.setFloat("TwistWindScale", 4);
    // Game time may stand still in a pause or outside a game, so real time keeps the animation
    // moving. FestiveLights chooses its clock by the same rule.
    bool realClock = level.IsPaused() || !level.IsGameGoing();
    globals.setFloat("AnimationTime",
                     static_cast<float>(realClock ? Time::unscaledTime() : Time::time()));
}

// The menu's loading closes the fog.
bool DayNightWeather::MenuIsLoadingLevel() const {
    // A scene without a menu counts as not loading.
    MenuControl* menu = MenuControl::Current();
    return menu && menu->IsLoadingLevel();
}

void DayNightWeather::VolumetricFog(LevelManagementScript& level, float dt) {
    frost::FogVolume* fog = level.fogVolume.get();
    if (!fog || !fog->object().activeInHierarchy()) return;
    Vec2 w = _windDirection * (_windStrength * 0.75f);
    fog->wind = {w.x * level.fogWindSpeed, 0, w.y * level.fogWindSpeed};
    // The smaller of the two render scales decides, limited to the range 0 to 1.
    fog->jittering = frost::clamp01(
        std::min(LevelManagementScript::ResolutionScale(), level.StaticRenderScale()));
    // Real time lets the curtain close, and the noise return, even while game time is paused.
    float real = Time::unscaledDeltaTime();
    if (MenuIsLoadingLevel()) {
        // Noise goes to 0 and density to 1 together, each by at most 1 per second; from a density
        // of 0.2 the closing takes 0.8 seconds.
        fog->noiseStrength = frost::moveTowards(fog->noiseStrength, 0, real);
        fog->density = frost::moveTowards(fog->density, 1, real);
        return;
    }
    fog->noiseStrength =
        frost::moveTowards(fog->noiseStrength, LevelManagementScript::FOG_NOISE_STRENGTH, real);
    // Once the curtain has opened, density follows the weather at 0.05 per second. The opening
    // itself runs at 1 per second: from 1 to 0.2 takes 0.8 seconds, where the weather's rate would
    // need 16.
    if (_loadingFogDissapeared) {
        fog->density =
            frost::moveTowards(fog->density,
                               Weather(level, level.baseFogDensity, level.nightFogDensity,
                                       level.snowmanCoordinationFogDensity),
                               0.05f * dt);
    } else {
        fog->density = frost::moveTowards(fog->density, level.baseFogDensity, dt);
        // The exact comparison works because moveTowards ends on its target instead of passing it.
        if (fog->density == level.baseFogDensity) _loadingFogDissapeared = true;
    }
}

// Puts the fog straight into the end state that VolumetricFog would otherwise ease toward: closed
// while the menu loads a level, open if not.
void DayNightWeather::OpenLoadingFog(LevelManagementScript& level) {
    frost::FogVolume* fog = level.fogVolume.get();
    if (!fog) return;
    if (MenuIsLoadingLevel()) {
        fog->noiseStrength = 0;
        fog->density = 1;
        return;
    }
    fog->noiseStrength = LevelManagementScript::FOG_NOISE_STRENGTH;
    // Weather density applies only in a running game whose curtain had already opened. Any other
    // case takes the base density and marks the opening as done, so VolumetricFog goes on at the
    // slow weather rate.
    if (_loadingFogDissapeared && level.IsGameGoing()) {
        fog->density = Weather(level, level.baseFogDensity, level.nightFogDensity,
                               level.snowmanCoordinationFogDensity);
    } else {
        fog->density = level.baseFogDensity;
        _loadingFogDissapeared = true;
    }
}

float DayNightWeather::FogLoadingAnimationProgress(const LevelManagementScript& level) const {
    const frost::FogVolume* fog = level.fogVolume.get();
    // Nothing to wait for without a fog volume: the curtain counts as closed.
    if (!fog) return 1;
    float open = frost::clamp01(fog->noiseStrength / LevelManagementScript::FOG_NOISE_STRENGTH);
    // As a product, this reaches 1 only with no noise and full density. Noise at half its normal
    // strength and a density of 0.8 give 0.5 * 0.8 = 0.4.
    return frost::clamp01((1 - open) * frost::clamp01(fog->density));
}

void DayNightWeather::Snowfall(LevelManagementScript& level, float dt) {
    float windStrength = _windStrength;
    Vec2 w = _windDirection * (windStrength * 0.75f);
    if (frost::ParticleSystem* snow = level.snowfallParticles.get()) {
        // Unscaled time keeps the flakes falling during a pause.
        snow->main.useUnscaledTime = level.IsPaused();
        snow->emission.rateOverTime =
            Weather(level, level.snowfallBaseRate, level.snowfallNightRate,
                    level.snowfallCoordinationRate) +
            level.snowfallSnowmanCountMultiplierRate * static_cast<float>(level.SnowmanCount());
        // Turbulence follows the wind gradually, closing about half of the gap per second, whereas
        // the rate above changes at once.
        snow->noise.strength = frost::lerp(
            snow->noise.strength, windStrength * 0.5f * level.snowfallWindMultiplier, 0.5f * dt);
    }
    // The downward pull grows with the wind as well: a strength of 2 gives -0.5.
    if (frost::ParticleForceField* field = level.snowfallForceField.get())
        field->direction = {w.x * level.snowfallWindMultiplier, -0.25f * windStrength,
                            w.y * level.snowfallWindMultiplier};
}

void DayNightWeather::FestiveLights(LevelManagementScript& level) {
    bool realClock = level.IsPaused() || !level.IsGameGoing();
    double clock = realClock ? Time::unscaledTime() : Time::time();
    XMASLightAnimation::Frame frame =
        XMASLightAnimation::Evaluate(_selectedXMASBlinking, _selectedXMASColors, clock);
    // Stored before the light is looked up, so the colours stay current in a level without a tree
    // light.
    _currentXMASColors = frame.colors;
    if (frost::Light* light = level.treeLight.get()) {
        light->color = frame.treeLight;
        // The intensity is a constant, so blinking shows on this light through its colour alone.
        light->intensity = LevelManagementScript::XMAS_LIGHT_STRENGTH;
    }
}

// The clock the rest of the level reads.

void DayNightWeather::Creation(LevelManagementScript& level) {
    if (LevelManagementScript::_firstPlay) {
        // The first level starts at 0.3 of the day, soon after sunrise; later ones start at a
        // random time.
        _timeOfDayStart = 0.3f * level.dayDuration;
        // SelectXMASLights reads the same flag, so a first selection has to run before this line
        // to see it set.
        LevelManagementScript::_firstPlay = false;
    } else {
        _timeOfDayStart = frost::Random::uniform(0.0f, level.dayDuration);
    }
    // The formula of Clock with a game time of zero; the remainder turns a draw of exactly one
    // full day into midnight.
    _timeOfDay = frost::clamp01(std::fmod(_timeOfDayStart, level.dayDuration) / level.dayDuration);
}

// Solves Clock's formula for the start offset. With a day of 100, a game time of 130 and a
// fraction of 0.5, 50 - 130 = -80 wraps to 20, and Clock then gets 150 mod 100 = 50, or 0.5. The
// wrap keeps the offset from being negative, as a negative remainder would be clamped to midnight.
void DayNightWeather::SetTimeOfDay(LevelManagementScript& level, float fraction) {
    _timeOfDayStart = frost::repeat(frost::clamp01(fraction) * level.dayDuration - level._gameTime,
                                    level.dayDuration);
    // Refreshes the stored fraction now, so readers need not wait for the next frame; the next
    // Step then snaps to the new time.
    Clock(level);
    _settle = true;
}

// Derived from the game time, not summed up per frame, so the day stands still whenever game time
// does. It needs a dayDuration above zero.
void DayNightWeather::Clock(LevelManagementScript& level) {
    _timeOfDay = frost::clamp01(std::fmod(level._gameTime + _timeOfDayStart, level.dayDuration) /
                                level.dayDuration);
}

}  // namespace VELKT
