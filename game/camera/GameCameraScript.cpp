/*
 * Drives the gameplay camera once per frame from lateUpdate. The level's state picks the path:
 * without a level only the lens blends, before the game starts the camera glides to the start
 * composition, and afterwards it follows Santa. Depth of field and slow-motion effects come next,
 * because they read the position and focal length just set, and the overlay runs last. Two eased
 * values carry over between frames: the depth-of-field multiplier and the turning speed towards
 * Santa. ApplyGraphicsSettings decides which volumes are on, and the per-frame code respects that
 * choice.
 */
#include "game/camera/GameCameraScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Perlin.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraOverlay.h"
#include "game/camera/StartCameraCompositionScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/DeviceQueries.h"
#include "game/shared/GraphicsSwitches.h"
#include "game/shared/LevelContext.h"
#include "game/shared/QualityLevels.h"

namespace VELKT {

using frost::Time;
using frost::Vec3;

void GameCameraScript::reflect(frost::Fields& f) {
    f("graphicsCamera", graphicsCamera)("lowPostProcessVolume", lowPostProcessVolume)(
        "mediumPostProcessVolume", mediumPostProcessVolume)(
        "highPostProcessVolume", highPostProcessVolume)("slowMotionPostProcessVolume",
                                                        slowMotionPostProcessVolume)(
        "audioListenerObject", audioListenerObject)("santa", santa)(
        "mapNameTextRect", mapNameTextRect)("overlay", overlay);
    f("focalLength", focalLength)("focalLengthPortraitMultiplier", focalLengthPortraitMultiplier)(
        "dofFocalLengthMultiplier", dofFocalLengthMultiplier)("offset", offset)(
        "cameraWonderingSterngth", cameraWonderingSterngth)(
        "startCompositionSpeed", startCompositionSpeed)("audioListenerPosition",
                                                        audioListenerPosition);
}

void GameCameraScript::awake() {
    // The authored aberration is saved before SlowMotionAndFocus starts overwriting that field
    // each frame. Reading it back later would add the slow-motion boost on top of itself.
    if (frost::PostProcessVolume* medium = mediumPostProcessVolume.get())
        _baseChromaticAberration = medium->chromaticAberration.intensity;
    _dofFocalLengthMultiplier = dofFocalLengthMultiplier;
}

// Snaps straight to the start composition, so that the first frames do not glide in from wherever
// the scene placed the camera. The overlay is started first, ahead of the early returns, so it
// starts even without a level or composition.
void GameCameraScript::start() {
    if (CameraOverlay* hud = Overlay()) hud->OverlayStart(*this);
    if (frost::PostProcessVolume* slow = slowMotionPostProcessVolume.get()) {
        slow->setEnabled(false);
        slow->weight = 0;
    }
    LevelContext* tree = LevelContext::Current();
    if (!tree) {
        _dofFocalLengthMultiplier = dofFocalLengthMultiplier;
        return;
    }
    StartCameraCompositionScript* composition = tree->CurrentStartCamera();
    if (!composition) return;
    if (frost::RectTransform* text = mapNameTextRect.get()) composition->SetMapTextPosition(*text);
    object().setPositionAndRotation(composition->GetCameraPosition(),
                                    frost::lookRotation(composition->object().forward()));
    if (frost::Camera* camera = graphicsCamera.get())
        camera->focalLength = composition->focalLength;
    _dofFocalLengthMultiplier = composition->dofFocalLengthMultiplier;
}

// The factor is 1 on landscape, square or unknown screens and falls in a straight line as the
// screen gets taller. With the default multiplier of 0.75, a height/width of 4/3 gives 0.75 * (1 -
// 4/3) + 1 = 0.75, and a ratio of 2 gives 0.25. Very tall screens can push it below zero, so
// FollowFocalLength applies a minimum.
float GameCameraScript::PortraitFactor() const {
    frost::DisplaySize screen = frost::Device::screenSize();
    if (screen.width < 1 || screen.height < 1 || screen.height <= screen.width) return 1;
    return focalLengthPortraitMultiplier *
               (1 - static_cast<float>(screen.height) / static_cast<float>(screen.width)) +
           1;
}

Vec3 GameCameraScript::FollowLead() const {
    // Without Santa the result is chosen so that adding `offset` gives the camera's present
    // position, which means a caller that aims for lead + offset stays where it is.
    if (!santa) return object().position() - offset;
    Vec3 lead = santa->object().position();
    // Look a little ahead of where Santa walks; slow motion shortens the lead.
    if (frost::NavMeshAgent* agent = santa->navMeshAgent.get()) {
        LevelContext* tree = LevelContext::Current();
        // Vertical speed is dropped, so slopes do not make the view bob. Walking at 4 units per
        // second leads by 2 units at normal speed and by 1 unit at a time scale of 0.5.
        Vec3 v = agent->velocity();
        lead += Vec3(v.x, 0, v.z) * (0.5f * (tree ? tree->GameTimeScale() : 1.0f));
    }
    return lead;
}

float GameCameraScript::FollowFocalLength() const {
    // With the defaults, a height/width of 2 gives 17 * 0.25 = 4.25, which is raised to 6.
    return std::max(PortraitFactor() * focalLength, MIN_FOCAL_LENGTH);
}

void GameCameraScript::lateUpdate() {
    float t = Time::unscaledDeltaTime();
    LevelContext* tree = LevelContext::Current();
    if (!tree) {
        BlendLens(t, FollowFocalLength(), dofFocalLengthMultiplier, t);
    } else if (tree->IsGameStarted()) {
        if (santa) {
            Follow(t);
        } else if (audioListenerObject) {
            // With no Santa to stand near, the listener sits at the camera itself; Follow
            // otherwise places it between the two.
            audioListenerObject->setPosition(object().position());
        }
    } else {
        GlideToStart(t);
    }
    SlowMotionAndFocus();
    if (CameraOverlay* hud = Overlay()) hud->OverlayUpdate(*this);
}

// Looked up afresh on each call, so nothing is cached that could go stale if the reference
// changes. Callers must handle null, and the notice methods below then drop the notice.
CameraOverlay* GameCameraScript::Overlay() const {
    frost::Object* root = overlay.get();
    return root ? root->getComponent<CameraOverlay>() : nullptr;
}

void GameCameraScript::ShowWeaponAmmoUI(WeaponType weapon) {
    if (CameraOverlay* hud = Overlay()) hud->ShowWeaponAmmoUI(*this, weapon);
}

void GameCameraScript::ShowPickupEffectUI(PickupEffectType effect, float duration) {
    if (CameraOverlay* hud = Overlay()) hud->ShowPickupEffectUI(effect, duration);
}

void GameCameraScript::ShowPickupEffectUI(PickupEffectType effect, float totalTime,
                                          float timeLeft) {
    if (CameraOverlay* hud = Overlay()) hud->ShowPickupEffectUI(effect, totalTime, timeLeft);
}

// Eases the focal length and the depth-of-field multiplier towards their targets. `t` paces the
// first and `rate` the second; both current callers pass the same value for the two.
void GameCameraScript::BlendLens(float t, float targetFocalLength, float targetDofMultiplier,
                                 float rate) {
    if (frost::Camera* camera = graphicsCamera.get())
        camera->focalLength =
            frost::lerp(camera->focalLength, targetFocalLength, FOCAL_LERP_SPEED * t);
    _dofFocalLengthMultiplier =
        frost::lerp(_dofFocalLengthMultiplier, targetDofMultiplier, 2 * rate);
}

// Needs a non-null `santa`, which lateUpdate checks. The turn is worked out from the position
// before this frame's move, and aims one unit above the lead point rather than at the ground.
void GameCameraScript::Follow(float t) {
    frost::Object& me = object();
    Vec3 santaPosition = santa->object().position();
    Vec3 lead = FollowLead();
    Vec3 forward = frost::slerp(me.forward(), WanderDirection(lead + frost::kUp - me.position(), 1),
                                t * _santaForwardLerpMultiplier);
    me.setRotation(frost::lookRotation(forward));
    me.setPosition(frost::slerp(me.position(), lead + offset, t));
    BlendLens(t, FollowFocalLength(), dofFocalLengthMultiplier, t);
    // Decays the turning boost left by GlideToStart from 4 back towards 1, so the camera swings
    // round to Santa quickly and then settles to its normal pace.
    _santaForwardLerpMultiplier = frost::lerp(_santaForwardLerpMultiplier, 1, 0.5f * t);
    if (audioListenerObject) {
        Vec3 camera = me.position();
        // Uses Santa's real position, not the lead point, so the sound does not shift with his
        // walking speed. The clamp keeps the listener on the segment between camera and Santa.
        audioListenerObject->setPosition(camera + (santaPosition - camera) *
                                                      frost::clamp01(audioListenerPosition));
    }
}

// Reads the level without a null check, so it may be called only while one exists, as lateUpdate
// ensures. The boost is set before the composition check, so it applies even to a level with no
// start composition.
void GameCameraScript::GlideToStart(float t) {
    LevelContext* tree = LevelContext::Current();
    // When the game starts the camera turns to Santa four times faster at first.
    _santaForwardLerpMultiplier = 4;
    StartCameraCompositionScript* composition = tree->CurrentStartCamera();
    if (!composition) return;
    float u = t * startCompositionSpeed;
    if (frost::RectTransform* text = mapNameTextRect.get()) composition->SetMapTextPosition(*text);
    frost::Object& me = object();
    me.setPosition(frost::slerp(me.position(), composition->GetCameraPosition(), u));
    // Wander is scaled against the glide speed: at speed 2, `u` doubles and `calm` halves, so the
    // noise pulls about as hard per frame at either setting. A speed of zero falls back to 1 to
    // avoid dividing by zero.
    float calm = startCompositionSpeed > 0 ? 1 / startCompositionSpeed : 1;
    Vec3 forward =
        frost::slerp(me.forward(), WanderDirection(composition->object().forward(), calm), u);
    me.setRotation(frost::lookRotation(forward));
    if (frost::Camera* camera = graphicsCamera.get())
        camera->focalLength = frost::lerp(camera->focalLength, composition->focalLength, 2 * u);
    _dofFocalLengthMultiplier =
        frost::lerp(_dofFocalLengthMultiplier, composition->dofFocalLengthMultiplier, 2 * u);
}

void GameCameraScript::SlowMotionAndFocus() {
    LevelContext* tree = LevelContext::Current();
    float s = tree ? tree->SlowMotionStrength() : 0.0f;
    if (frost::PostProcessVolume* slow = slowMotionPostProcessVolume.get()) {
        // ApplyGraphicsSettings turns this volume off through its object, not its enabled flag,
        // because the flag is rewritten here every frame.
        if (slow->object().activeInHierarchy()) {
            slow->setEnabled(s > 0);
            slow->weight = s;
        }
    }
    frost::PostProcessVolume* medium = mediumPostProcessVolume.get();
    // Focus matters only while the medium volume is running, so lower quality levels leave here
    // and skip the raycast too.
    if (!medium || !medium->isActiveAndEnabled()) return;
    bool slowMotion = tree && tree->GameTimeScale() < 1;
    // Always computed from the saved base, so it returns exactly to the authored value when slow
    // motion ends. A strength of 0.5 over a base of 0.2 gives 0.7.
    medium->chromaticAberration.intensity =
        slowMotion ? frost::clamp01(s + _baseChromaticAberration) : _baseChromaticAberration;
    if (frost::Camera* camera = graphicsCamera.get())
        medium->depthOfField.focalLength = camera->focalLength * _dofFocalLengthMultiplier;
    if (!tree) {
        DepthOfFieldFocusCenter();
    } else if (!tree->IsGameStarted()) {
        DepthOfFieldFocusTree();
    } else if (santa) {
        DepthOfFieldFocusSanta();
    } else {
        DepthOfFieldFocusCenter();
    }
}

// Writes the distance to both the volume and the camera so that the two agree.
void GameCameraScript::SetFocusDistance(float distance) {
    if (frost::PostProcessVolume* medium = mediumPostProcessVolume.get())
        medium->depthOfField.focusDistance = distance;
    if (frost::Camera* camera = graphicsCamera.get()) camera->focusDistance = distance;
}

void GameCameraScript::DepthOfFieldFocusSanta() {
    if (!santa) return;
    Vec3 d = santa->object().position() + frost::kUp - object().position();
    SetFocusDistance(std::min(glm::length(d), MAX_FOCUS_DISTANCE));
}

void GameCameraScript::DepthOfFieldFocusTree() {
    LevelContext* tree = LevelContext::Current();
    if (!tree) return;
    Vec3 d = tree->LevelObject().position() - object().position();
    // Measured on the ground plane, so the camera's height above the level object does not count:
    // offsets of 3 and 4 in x and z give 5 at whatever height.
    SetFocusDistance(std::min(glm::length(frost::Vec2(d.x, d.z)), MAX_FOCUS_DISTANCE));
}

void GameCameraScript::DepthOfFieldFocusCenter() {
    auto hit = scene().system<frost::PhysicsWorld>().raycast(object().position(),
                                                             object().forward(), MAX_FOCUS_DISTANCE,
                                                             frost::Layers::SolidMask, true);
    // Hitting nothing within range focuses at the maximum distance, 30.
    SetFocusDistance(hit ? hit->distance : MAX_FOCUS_DISTANCE);
}

Vec3 GameCameraScript::GetPerlinVector3(float x) {
    // A different second coordinate per axis samples separate lines of the noise, so the three
    // axes do not move in step.
    return {frost::perlinNoise(x, 1), frost::perlinNoise(x, 2), frost::perlinNoise(x, 3)};
}

Vec3 GameCameraScript::WanderDirection(Vec3 direction, float wanderStrength) const {
    LevelContext* tree = LevelContext::Current();
    float wind = tree ? tree->WindStrength() : 1.0f;
    float k = cameraWonderingSterngth * wanderStrength * wind;
    Vec3 g = GetPerlinVector3(static_cast<float>(Time::unscaledTime()));
    // The direction has length 2 before the noise is added, and a noise value of 0.5 adds nothing.
    // With k = 1, direction (0, 0, 1) and noise (1, 0.5, 0.5), the sum is (1, 0, 2), about 27
    // degrees off course. Zero wind leaves the direction undisturbed.
    return frost::normalized(2.0f * frost::normalized(direction) + (2.0f * g - Vec3(1.0f)) * k);
}

// The thresholds are cumulative: level 3 enables the low and medium volumes and allows the
// slow-motion one, while level 4 adds the high one. Volumes are set before the camera check, so
// they are updated even without a camera.
void GameCameraScript::ApplyGraphicsSettings(int level) {
    if (frost::PostProcessVolume* slow = slowMotionPostProcessVolume.get())
        slow->object().setActive(level >= QUALITY_LEVEL_SLOWMOTION_POST_PROCESS);
    if (frost::PostProcessVolume* low = lowPostProcessVolume.get())
        low->setEnabled(level >= QUALITY_LEVEL_LOW_POST_PROCESS);
    if (frost::PostProcessVolume* medium = mediumPostProcessVolume.get())
        medium->setEnabled(level >= QUALITY_LEVEL_MEDIUM_POST_PROCESS);
    if (frost::PostProcessVolume* high = highPostProcessVolume.get()) {
        high->setEnabled(level >= QUALITY_LEVEL_HIGH_POST_PROCESS);
        high->bloom.highQualityFiltering = false;
    }
    frost::Camera* camera = graphicsCamera.get();
    if (!camera) return;
    const QualityLevel& quality = QualityLevels::Get(level);
    bool noPostProcess = GraphicsSwitches::Current().noPostProcess;
    // A pipeline that scales resolution renders through post-processing anyway.
    if (DeviceQueries::IsDynamicResolutionSupported() &&
        GraphicsSwitches::Current().targetFramerate != TargetFramerateOptions::Maximum)
        camera->postProcessing = !noPostProcess;
    else
        camera->postProcessing = quality.postProcessing && !noPostProcess;
    camera->renderShadows = quality.shadows && !GraphicsSwitches::Current().noShadows;
    camera->allowDynamicResolution = true;
    if (level >= QUALITY_LEVEL_HIGH_ANTI_ALIASING) {
        camera->antiAliasing = frost::Camera::AntiAliasing::Smaa;
        camera->antiAliasingQuality = frost::Camera::AntiAliasingQuality::High;
    } else if (level >= QUALITY_LEVEL_LOW_ANTI_ALIASING) {
        camera->antiAliasing = frost::Camera::AntiAliasing::Fxaa;
        camera->antiAliasingQuality = frost::Camera::AntiAliasingQuality::Low;
    } else {
        camera->antiAliasing = frost::Camera::AntiAliasing::None;
    }
}

}  // namespace VELKT
