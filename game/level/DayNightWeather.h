// The level's day and weather: the clock of the day, sun and moon, sky and
// clouds, the engine's fog and the ambient light, the wind, the volumetric
// fog with its loading curtain, snowfall, and the festive lights' colours.
// Night and snowman waves thicken the weather. It reads the level's day and
// weather tunables (the scene's fields on LevelManagementScript).
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/shared/XMASBlinkingType.h"
#include "game/shared/XMASColors.h"

namespace VELKT {

class LevelManagementScript;

class DayNightWeather {
  public:
    // The scene fields of the day and the weather.
    static void Reflect(LevelManagementScript& level, frost::Fields& f);

    // Level creation: where the day starts (the first level of a process at 0.3).
    void Creation(LevelManagementScript& level);
    // Scene start: the lights as the starting time of day has them, then the sky.
    void SceneStartLights(LevelManagementScript& level);
    void SceneStartSky(LevelManagementScript& level);
    // Per frame: the clock from the game time, then lights, sky, fog, ambient
    // light, wind and snowfall, then the festive lights.
    void Clock(LevelManagementScript& level);
    void Step(LevelManagementScript& level, float dt);
    void FestiveLights(LevelManagementScript& level);
    // Moves the day so that it stands at `fraction` now.
    void SetTimeOfDay(LevelManagementScript& level, float fraction);

    void SelectXMASLights(LevelManagementScript& level, bool mustSelect);
    void WindDirectionControl(LevelManagementScript& level, frost::Vec2 direction);
    float WindStrengthTarget(const LevelManagementScript& level, int snowmen, int pickups) const;
    void OpenLoadingFog(LevelManagementScript& level);
    float FogLoadingAnimationProgress(const LevelManagementScript& level) const;

    float TimeOfDay() const { return _timeOfDay; }
    float TimeOfDayStart() const { return _timeOfDayStart; }
    frost::Color DayLightColor() const { return _dayLightColor; }
    float DayLightIntensity() const { return _dayLightIntensity; }
    frost::Vec2 WindDirection() const { return _windDirection; }
    float WindStrength() const { return _windStrength; }
    const XMASColors& CurrentXMASColors() const { return _currentXMASColors; }
    const XMASColors& SelectedXMASColors() const { return _selectedXMASColors; }
    XMASBlinkingType SelectedXMASBlinking() const { return _selectedXMASBlinking; }
    bool LoadingFogDisappeared() const { return _loadingFogDissapeared; }

  private:
    void Sun(LevelManagementScript& level, float t, frost::Color s, frost::Color m, float dt);
    void Moon(LevelManagementScript& level, float t, frost::Color m, float& moonAngle);
    void SkyAndClouds(LevelManagementScript& level, frost::Color s, frost::Color m, float moonAngle,
                      float dt);
    void EngineFogAndAmbient(LevelManagementScript& level, frost::Color s, frost::Color m,
                             float dt);
    void Wind(LevelManagementScript& level, float dt);
    void VolumetricFog(LevelManagementScript& level, float dt);
    void Snowfall(LevelManagementScript& level, float dt);
    bool MenuIsLoadingLevel() const;
    // The night and snowman-wave terms of the weather, added to a base.
    float Weather(const LevelManagementScript& level, float base, float night, float wave) const;

    float _timeOfDayStart = 7.5f;
    float _timeOfDay = 0.33f;
    frost::Vec3 _normalizedLightRotationAxis{1, 0, 0}, _normalizedSkyRotationAxis{0, 1, 0};
    frost::Quat _startSunlightRotation{1, 0, 0, 0}, _startMoonlightRotation{1, 0, 0, 0};
    frost::Color _dayLightColor = frost::Color::white();
    float _dayLightIntensity = 1;
    frost::Vec2 _desiredWindDirection{0, 1}, _windDirection{0, 1};
    float _windStrength = 1;
    float _cloudsIntensity = 0.25f;
    frost::Vec2 _cloudsOffset{0, 0};
    bool _loadingFogDissapeared = false;
    // The next step takes the daylight, the fog and the ambient light at their
    // targets instead of easing there: the level opened or the clock jumped.
    bool _settle = false;
    XMASColors _selectedXMASColors;
    XMASBlinkingType _selectedXMASBlinking = XMASBlinkingType::Static;
    XMASColors _currentXMASColors;
};

}  // namespace VELKT
