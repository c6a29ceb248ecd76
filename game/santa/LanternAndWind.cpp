/*
 * Lights and dims Santa's lantern and passes wind directions on to the level. Lantern() moves a
 * stored intensity and arm weight towards what the night asks for, writes the intensity to the
 * light and switches the rest on a flag. The input methods leave their values stored;
 * TiltAndWind() later turns them into one push on the level and clears the pending direction.
 */
#include "game/santa/LanternAndWind.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/input/GestureInterpreter.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

using frost::Vec2;
using frost::Vec3;

namespace {

void play(const frost::Ref<frost::AudioSource>& sound) {
    if (sound) sound->play();
}

// A draw from [0, 1] of the side generator.
float SideValue() {
    return static_cast<float>(static_cast<double>(frost::Random::engine()()) / 4294967295.0);
}

}  // namespace

void LanternAndWind::AccelerationInput(std::optional<Vec3> acceleration) {
    _acceleration = acceleration;
}

// A direction the interpreter gives no wind for leaves the earlier pending one in place.
void LanternAndWind::WindDirection2DInput(Vec2 direction) {
    if (auto w = frost::GestureInterpreter::wind2D(direction)) _windDirection = *w;
}

void LanternAndWind::WindDirection3DInput(Vec3 direction) {
    if (auto w = frost::GestureInterpreter::wind3D(direction)) _windDirection = *w;
}

// Lit at night once a game started; it flickers in intensity and colour.
void LanternAndWind::Lantern(SantaControlScript& santa, bool nightAndStarted, float dt) {
    // The second test keeps this branch running after the night ends until the light has faded to
    // zero; only then is the lantern switched off below.
    if (nightAndStarted || _lanternLightIntensity > 0) {
        if (santa.lantern && !santa.lantern->activeSelf()) santa.lantern->setActive(true);
        // The flicker draws from the side generator: it runs per frame, and the game's
        // own draws must not depend on the frame rate.
        float target = nightAndStarted
                           ? santa.lanternIntensity * frost::lerp(0.75f, 1.25f, SideValue())
                           : 0.0f;
        // The light changes by at most one unit of intensity a second, so a lantern at 2 takes
        // about two seconds to go out.
        _lanternLightIntensity = frost::moveTowards(_lanternLightIntensity, target, dt);
        frost::Color flicker = frost::lerp(santa.lanternColorA, santa.lanternColorB, SideValue());
        if (frost::Light* light = santa.lanternLight.get()) {
            light->intensity = _lanternLightIntensity;
            light->color = frost::lerp(light->color, flicker, dt);
        }
        _lanternAimWeight = frost::moveTowards(
            _lanternAimWeight, 1.0f, SantaControlScript::ANIMATION_TRANSFORM_MOVE_SPEED * dt);
        // The flag makes the fog light and the sound follow the change once, not on each call.
        if (!_lanternFogLightOn) {
            _lanternFogLightOn = true;
            if (santa.lanternFogLight) santa.lanternFogLight->setEnabled(true);
            play(santa.lanternStartAudio);
        }
    } else {
        if (santa.lantern && santa.lantern->activeSelf()) santa.lantern->setActive(false);
        _lanternAimWeight = frost::moveTowards(
            _lanternAimWeight, 0.0f, SantaControlScript::ANIMATION_TRANSFORM_MOVE_SPEED * dt);
        if (_lanternFogLightOn) {
            _lanternFogLightOn = false;
            if (santa.lanternFogLight) santa.lanternFogLight->setEnabled(false);
            play(santa.lanternEndAudio);
        }
    }
}

void LanternAndWind::TiltAndWind(LevelContext* tree) {
    // Tilt is read last, so it replaces a pending direction from a wind action. The acceleration
    // stays stored and pushes again on each call until the input clears it.
    if (_acceleration && tree)
        if (auto w = frost::GestureInterpreter::tiltWind(*_acceleration)) _windDirection = *w;
    // Without a level the pending direction waits for a later call.
    if (tree && _windDirection) {
        tree->WindDirectionControl(*_windDirection);
        _windDirection.reset();
    }
}

}  // namespace VELKT
