// Santa's lantern and his push on the wind: the lantern lights at night once
// a game started and flickers; the device's tilt and the wind actions push
// the level's wind, once per frame.
#pragma once

#include "engine/math/Math.h"

#include <optional>

namespace VELKT {

class LevelContext;
class SantaControlScript;

class LanternAndWind {
  public:
    void AccelerationInput(std::optional<frost::Vec3> acceleration);
    void WindDirection2DInput(frost::Vec2 direction);
    void WindDirection3DInput(frost::Vec3 direction);

    // Per frame, in this order.
    void Lantern(SantaControlScript& santa, bool nightAndStarted, float dt);
    void TiltAndWind(LevelContext* tree);

    // Awake: dark, the lantern arm down.
    void Reset() {
        _lanternLightIntensity = 0;
        _lanternFogLightOn = false;
        _lanternAimWeight = 0;
    }

    float LanternAimWeight() const { return _lanternAimWeight; }
    float LanternIntensity() const { return _lanternLightIntensity; }
    bool IsLanternLit() const { return _lanternFogLightOn; }

  private:
    float _lanternLightIntensity = 0;
    bool _lanternFogLightOn = false;
    float _lanternAimWeight = 0;
    std::optional<frost::Vec3> _acceleration;
    std::optional<frost::Vec2> _windDirection;
};

}  // namespace VELKT
