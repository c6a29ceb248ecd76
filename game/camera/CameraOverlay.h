// The in-game overlay as the game camera runs it: after the camera has moved
// each frame, plus the pickup notices the level sends through the camera. The
// HUD (game/ui) implements it on the overlay's root object; the camera finds
// it there and never sees the HUD's classes.
#pragma once

#include "game/shared/PickupEffectType.h"
#include "game/shared/WeaponType.h"

namespace VELKT {

class GameCameraScript;

class CameraOverlay {
  public:
    virtual void OverlayStart(GameCameraScript& camera) = 0;
    virtual void OverlayUpdate(GameCameraScript& camera) = 0;
    virtual void ShowWeaponAmmoUI(GameCameraScript& camera, WeaponType weapon) = 0;
    // A countdown of `duration` seconds on the game clock.
    virtual void ShowPickupEffectUI(PickupEffectType effect, float duration) = 0;
    // A meter driven by calls: `timeLeft` of `totalTime`.
    virtual void ShowPickupEffectUI(PickupEffectType effect, float totalTime, float timeLeft) = 0;

  protected:
    CameraOverlay() = default;
    CameraOverlay(const CameraOverlay&) = default;
    CameraOverlay& operator=(const CameraOverlay&) = default;
    ~CameraOverlay() = default;
};

}  // namespace VELKT
