// The gameplay camera. Before the game it glides to the level's current start
// composition; once the game is going it follows Santa from `offset`, looking
// a little ahead of him, with a Perlin wander that grows with the wind. It
// sets the focal length (wider on portrait screens), the depth-of-field focus,
// the slow-motion volume, post-processing, shadows and anti-aliasing by
// quality level, and places the audio listener. It runs on the real clock, so
// slow motion does not slow it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/services/HighScores.h"
#include "game/shared/PickupEffectType.h"
#include "game/shared/WeaponType.h"

#include <deque>
#include <optional>

namespace frost {
class Camera;
class PostProcessVolume;
class RectTransform;
}  // namespace frost

namespace VELKT {

class CameraOverlay;
class SantaControlScript;

class GameCameraScript : public frost::Component {
  public:
    // After Santa and the navigation crowd have moved this frame.
    static constexpr int kExecutionOrder = 100;

    static constexpr float FOCAL_LERP_SPEED = 2;
    static constexpr float MIN_FOCAL_LENGTH = 6;
    static constexpr float MAX_FOCUS_DISTANCE = 30;
    static constexpr int QUALITY_LEVEL_SLOWMOTION_POST_PROCESS = 1;
    static constexpr int QUALITY_LEVEL_LOW_POST_PROCESS = 2;
    static constexpr int QUALITY_LEVEL_MEDIUM_POST_PROCESS = 3;
    static constexpr int QUALITY_LEVEL_HIGH_POST_PROCESS = 4;
    static constexpr int QUALITY_LEVEL_LOW_ANTI_ALIASING = 4;
    static constexpr int QUALITY_LEVEL_HIGH_ANTI_ALIASING = 5;

    frost::Ref<frost::Camera> graphicsCamera;
    frost::Ref<frost::PostProcessVolume> lowPostProcessVolume, mediumPostProcessVolume,
        highPostProcessVolume, slowMotionPostProcessVolume;
    frost::Ref<frost::Object> audioListenerObject;
    frost::Ref<SantaControlScript> santa;
    frost::Ref<frost::RectTransform> mapNameTextRect;  // the overlay's level name
    // The overlay's root; its CameraOverlay runs after the camera each frame.
    frost::Ref<frost::Object> overlay;

    float focalLength = 17;
    float focalLengthPortraitMultiplier = 0.75f;
    float dofFocalLengthMultiplier = 6;
    frost::Vec3 offset{0, 13, -11};
    float cameraWonderingSterngth = 1;
    float startCompositionSpeed = 1;
    float audioListenerPosition = 0.5f;  // 0 at the camera, 1 at Santa

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

    void ApplyGraphicsSettings(int level);
    void DepthOfFieldFocusTree();
    void DepthOfFieldFocusSanta();
    void DepthOfFieldFocusCenter();
    // `direction` disturbed by the wander noise; unit length.
    frost::Vec3 WanderDirection(frost::Vec3 direction, float wanderStrength) const;
    static frost::Vec3 GetPerlinVector3(float x);
    // Below 1 on portrait screens: the focal length shrinks and the view widens.
    float PortraitFactor() const;
    // What the follow camera settles on: the point it follows (Santa, half a
    // second ahead on his walk) from `offset`, and the focal length it blends to.
    frost::Vec3 FollowLead() const;
    float FollowFocalLength() const;

    // Friends' records still to beat, filled by the level; the overlay announces them.
    std::optional<std::deque<Services::UserHighScore>> ScoresToBeat, TimesToBeat;

    // Pickup notices from the level, shown by the overlay's panels.
    void ShowWeaponAmmoUI(WeaponType weapon);
    void ShowPickupEffectUI(PickupEffectType effect, float duration);
    void ShowPickupEffectUI(PickupEffectType effect, float totalTime, float timeLeft);
    CameraOverlay* Overlay() const;

    float DofFocalLengthMultiplier() const { return _dofFocalLengthMultiplier; }
    float SantaForwardLerpMultiplier() const { return _santaForwardLerpMultiplier; }
    float BaseChromaticAberration() const { return _baseChromaticAberration; }

  private:
    void Follow(float t);
    void GlideToStart(float t);
    void BlendLens(float t, float targetFocalLength, float targetDofMultiplier, float rate);
    void SlowMotionAndFocus();
    void SetFocusDistance(float distance);

    float _santaForwardLerpMultiplier = 1;
    float _baseChromaticAberration = 0;
    float _dofFocalLengthMultiplier = 6;
};

}  // namespace VELKT
