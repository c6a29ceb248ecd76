// Santa, the player character. He turns pointer, touch, stick and tilt input
// into navigation destinations, targets and wind; sets his speed from day and
// night, sprint and slow motion; carries dropped presents back to the tree;
// and every physics step picks a target, aims and fires the active weapon and
// runs the bubble effect. Without a level controller he keeps neutral defaults.
//
// Input arrives through the handlers below as plain values, so any device
// binding (or the built-in autoplay) drives him the same way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/input/GestureInterpreter.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "game/santa/GroundType.h"
#include "game/shared/PresentCarrier.h"
#include "game/shared/WeaponType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frost {
class Animator;
class AudioSource;
class FogLight;
class Light;
class NavMeshAgent;
class ParticleSystem;
}  // namespace frost

namespace VELKT {

class PresentScript;
class GameModificationUpgrades;
class LevelContext;
class SnowmanScript;
class WeaponScript;
class SnowballScript;
class FlareScript;
class BubbleAreaScript;
class MeltingAreaScript;

class SantaControlScript : public frost::Component, public PresentCarrier {
public:
    static constexpr int kExecutionOrder = -50;

    // Layers and masks. Santa and everything he throws live on SANTA_LAYER,
    // which the solid mask does not see, so picking and line of sight pass
    // through him; his layer does not collide with itself. His lantern's
    // melting volume sits on SENSOR_LAYER, which only meets other layers'
    // colliders: never the terrain, him or his throws.
    static constexpr int DEFAULT_LAYER = frost::Layers::Default;
    static constexpr uint32_t DEFAULT_LAYER_MASK = frost::Layers::DefaultMask;
    static constexpr int TERRAIN_LAYER = frost::Layers::Terrain;
    static constexpr uint32_t TERRAIN_LAYER_MASK = frost::Layers::TerrainMask;
    static constexpr uint32_t SOLID_LAYER_MASK = frost::Layers::SolidMask;
    static constexpr int SANTA_LAYER = 2;
    static constexpr int SENSOR_LAYER = 3;

    static constexpr float TOUCH_TARGET_SELECT_TIME_LIMIT = 0.25f;
    static constexpr float ANIMATION_TRANSFORM_MOVE_SPEED = 4;
    static constexpr float PICK_DISTANCE = 128;

    // Ammunition per weapon pickup, before the growing multiplier.
    static constexpr int SHOT_GUN_AMMO_PICKUP = 10;
    static constexpr int MACHINE_GUN_AMMO_PICKUP = 50;
    static constexpr int SNIPER_AMMO_PICKUP = 10;
    static constexpr int FLARE_AMMO_PICKUP = 6;
    static constexpr int32_t PISTOL_AMMO = 2147483647;

    // Pickup effects.
    static constexpr float BUBBLES_DURATION = 10;
    static constexpr float BUBBLE_AREA_DURATION = 20;
    static constexpr float SPRINT_DURATION = 25;
    static constexpr float BUBBLES_MIN_ACTIVE_TIME = 0.5f;

    // Player settings shared by every Santa; the settings file and menu set them.
    static inline bool touchSwipeMode = false;
    static inline bool swapWeaponOnPickup = true;

    // One live bubble area Santa has laid.
    struct BubbleAreaPosition {
        double dissapearTime = 0;
        frost::Vec3 position{0.0f};
        frost::Ref<BubbleAreaScript> bubbleArea;
        BubbleAreaPosition(BubbleAreaScript& area, float duration);
    };

    // Scene references.
    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    frost::Ref<frost::Animator> animator;
    frost::Ref<frost::ParticleSystem> walkParticles;        // footsteps
    frost::Ref<frost::ParticleSystem> moveTargetParticles;  // marker at the move destination
    frost::Ref<frost::ParticleSystem> speedParticles;       // sprint trail
    frost::Ref<frost::ParticleSystem> bubbleParticles;
    frost::Ref<frost::Object> lantern;
    frost::Ref<frost::Light> lanternLight;
    frost::Ref<frost::FogLight> lanternFogLight;
    frost::Ref<MeltingAreaScript> lanternMelting;
    // The animator's rig layers the aim weights drive.
    std::string torsoAimRig = "TorsoAim", headAimRig = "HeadAim", weaponAimRig = "WeaponAim",
                lanternAimRig = "LanternAim";
    std::vector<frost::Ref<WeaponScript>> guns;  // index = WeaponType
    frost::Ref<frost::Object> animationMoveTarget;
    frost::Ref<frost::Object> animationAimTarget;
    frost::Ref<frost::Object> leftFoot, rightFoot;
    frost::Ref<frost::Object> aimPosition;
    frost::Ref<frost::Object> presentBackpack;
    frost::Ref<frost::Object> snowballTemplate, flareTemplate, bubbleAreaTemplate;
    // Sounds. Voice lines (present, cookie, the eight pickup outcomes) start voDelay late.
    frost::Ref<frost::AudioSource> walkStepAudio, runStepAudio, sprintStepAudio, stepOnWoodAudio, stepOnIceAudio;
    frost::Ref<frost::AudioSource> presentPickupAudio, cookieAudio, cookieAudio2;
    std::vector<frost::Ref<frost::AudioSource>> pickupAudios;  // one per pickup outcome
    frost::Ref<frost::AudioSource> swapWeaponAudio, swapWeaponOutOfAmmoAudio, lanternStartAudio, lanternEndAudio;
    frost::Ref<frost::AudioSource> weaponPickupAudio, sprintPickupAudio, slowMotionPickupAudio,
        slowSnowmenPickupAudio;

    // Tunables.
    float normalSpeed = 3.5f;
    float sprintSpeed = 5;
    float lanternIntensity = 0.5f;
    frost::Color lanternColorA{1, 0.92f, 0.016f, 1};
    frost::Color lanternColorB{1, 0, 0, 1};
    float pickupAudioCooldown = 1;
    float voDelay = 1;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;
    void fixedUpdate() override;

    // Input handlers.
    void PointInput(frost::Vec2 screenPosition);
    void PointMoveInput(bool pressed);
    void PointAttackInput(bool pressed);
    void MoveInput(frost::Vec2 direction);
    // The primary touch this frame: its position while pressed, none otherwise.
    void TouchInput(std::optional<frost::Vec2> position);
    // The accelerometer's reading this frame, none without one.
    void AccelerationInput(std::optional<frost::Vec3> acceleration);
    void SwapWeaponInput(float value);
    // Escape, the back key or the pad's Start: pause, or continue from the main panel.
    void PauseInput();
    void SwapToPistol() { SwapToInput(WeaponType::Pistol); }
    void SwapToShotGun() { SwapToInput(WeaponType::ShotGun); }
    void SwapToMachineGun() { SwapToInput(WeaponType::MachineGun); }
    void SwapToSniper() { SwapToInput(WeaponType::Sniper); }
    void SwapToFlare() { SwapToInput(WeaponType::Flare); }
    void SwapToBubbles() { SwapToInput(WeaponType::Bubble); }
    void WindDirection2DInput(frost::Vec2 direction);
    void WindDirection3DInput(frost::Vec3 direction);

    // Views.
    bool CanHandleInputs() const;
    WeaponType ActiveWeapon() const { return _activeGunType; }
    WeaponScript* ActiveGun() const;
    WeaponScript* Gun(WeaponType type) const;
    bool IsSprinting() const { return _isSprinting; }
    float TravelledMeters() const { return _travelledMeters; }
    bool HasPresent() const { return static_cast<bool>(_present); }
    PresentScript* Present() const;
    SnowmanScript* Target() const;
    const std::vector<frost::Ref<SnowmanScript>>& TargetSnowmans() const { return _targetSnowmans; }
    GroundType Ground() const { return _groundType; }
    float AmmoMultiplier() const { return _ammoMultiplier; }
    double SprintUntilTime() const { return _sprintUntilTime; }
    double JumpUntilTime() const { return _jumpUntilTime; }
    float BubblesTotalDuration() const { return _bubblesTotalDuration; }
    float BubblesDuration() const { return _bubblesDuration; }
    const std::vector<BubbleAreaPosition>& BubbleAreas() const { return _bubbleAreaPositions; }
    float MinBubbleAreaDistanceSqr() const { return _minBubbleAreaDistanceSqr; }
    float WeaponAimWeight() const { return _weaponAimWeight; }
    float TorsoAimWeight() const { return _torsoAimWeight; }
    float HeadAimWeight() const { return _headAimWeight; }
    float LanternAimWeight() const { return _lanternAimWeight; }
    float LanternIntensity() const { return _lanternLightIntensity; }
    bool IsLanternLit() const { return _lanternFogLightOn; }
    bool BubblesEmitting() const { return _bubbleEmission; }
    bool CursorVisible() const { return _cursorVisible; }
    // The animator's "Speed" and "Jump" and its playback speed.
    float AnimationSpeed() const { return _animationSpeed; }
    bool AnimationJump() const { return _animationJump; }
    float AnimatorSpeed() const { return _animatorSpeed; }
    float SlowMotionCompensation() const;
    // Santa's current velocity on the navigation mesh (zero without an agent).
    frost::Vec3 Velocity() const;

    // Operations.
    void InitializeGameplayModifications(const GameModificationUpgrades& modifications);
    // Takes a present lying free when he carries nothing, at least two presents
    // remain and it lies more than 3 units from the tree on the ground plane.
    bool DroppedPresentPickup(PresentScript& present) override;
    void LosePresent();
    // A pickup box: one of eight random outcomes.
    void PresentPickup();
    // Outcome k of the roll: 0..3 ammunition for the ShotGun, MachineGun,
    // Sniper and Flare, 4 bubbles, 5 sprint, 6 slowed snowmen, 7 slow motion.
    void PickupOutcome(int k);
    void Jump();
    void EatCookie();
    void ApplyGraphicsSettings(int level);
    // One puff of snow where a foot came down.
    void LegStomp(frost::Vec3 position);
    // A footstep of the walk, run or sprint: 0/1 walk right/left, 2/3 run,
    // 4/5 sprint; odd values are the left foot.
    void AnimationLegStep(int footInfo);
    // Which footstep sound a step plays.
    enum class StepSound { Walk, Run, Sprint, Wood, Ice };
    static StepSound StepSoundFor(int footInfo, GroundType ground);
    static bool IsLeftFoot(int footInfo) { return footInfo == 1 || footInfo == 3 || footInfo == 5; }
    // A snowman entered the detection volume (kept until destroyed).
    void SnowmanDetected(SnowmanScript& snowman);

    // Picking along a ray (from the camera through a screen point).
    void PointTerrain(frost::Vec3 origin, frost::Vec3 direction);
    bool PointSnowman(frost::Vec3 origin, frost::Vec3 direction);

    // Weapons.
    bool IsInLineOfSight(const SnowmanScript& snowman, float range) const;
    void SelectWeapon();
    void SwapWeapon(bool direction);
    void SwapWeapon(WeaponType weapon);
    SnowballScript* ShootSnowball(frost::Quat direction, float angleDeviation);
    FlareScript* ShootFlare(frost::Quat direction, float angleDeviation);
    static bool IsSnowmanNull(const frost::Ref<SnowmanScript>& s) { return !s; }

private:
    void SwapToInput(WeaponType weapon);
    void ActivateWeapon(WeaponType weapon);
    // Per frame.
    void HandlePointInputs();
    void Lantern(bool nightAndStarted, float dt);
    void Touch(LevelContext* tree);
    void TiltAndWind(LevelContext* tree);
    void Speed(float k, bool nightAndStarted);
    void Movement(LevelContext* tree);
    void Animation(LevelContext* tree, float k);
    void GroundProbe();
    void TreePick(frost::Vec3 origin, frost::Vec3 direction);
    bool ScreenRay(frost::Vec2 screenPosition, frost::Vec3& origin, frost::Vec3& direction) const;
    bool IsPointerOverUI(frost::Vec2 screenPosition) const;
    // Per physics step.
    void TargetUpkeep();
    void Bubbles(float dt);
    void WeaponObjects();
    void AimAndFire(float dt);
    void Fire(SnowmanScript& target, float groundDistance);
    void CarriedPresent(float dt);
    template <class T>
    T* ShootProjectile(const frost::Ref<frost::Object>& projectileTemplate, frost::Quat direction,
                       float angleDeviation);
    // A voice line after the cooldown; true when it was started.
    bool VoiceLine(const frost::Ref<frost::AudioSource>& line);
    void PushRigWeights();

    WeaponType _activeGunType = WeaponType::Pistol;
    frost::Ref<WeaponScript> _activeGun;
    float _ammoMultiplier = 1;
    float _daySpeed = 1, _nightSpeed = 0.8f;
    bool _isSprinting = false;
    double _sprintUntilTime = 0;
    double _jumpUntilTime = -1;
    float _bubblesTotalDuration = BUBBLES_DURATION;
    float _bubblesDuration = 0;
    double _bubblesActiveSince = -1;
    std::vector<BubbleAreaPosition> _bubbleAreaPositions;
    float _minBubbleAreaDistanceSqr = 1;
    std::vector<frost::Ref<SnowmanScript>> _targetSnowmans;
    frost::Ref<SnowmanScript> _target;
    frost::Quat _previousRotation{1, 0, 0, 0};
    float _travelledMeters = 0;
    GroundType _groundType = GroundType::Default;
    double _nextGroundCheckTime = 0;
    double _nextPickupSFXTime = 0;
    frost::Ref<PresentScript> _present;
    frost::Vec2 _pointScreenPosition{0.0f};
    double _lastPointerMoveTime = 0;
    bool _isMovePressed = false, _isAttackPressed = false;
    bool _moveClicked = false, _attackClicked = false;  // pressed since the last frame
    std::optional<frost::Vec2> _touchInput;
    frost::GestureInterpreter _gestures{{0.05f, TOUCH_TARGET_SELECT_TIME_LIMIT, 5.0f}};
    std::optional<frost::Vec3> _acceleration;
    std::optional<frost::Vec2> _windDirection;
    bool _canChangeXMASColors = true;
    frost::Vec2 _movementDirection{0.0f};
    float _baseAcceleration = 8, _baseAngularSpeed = 235;
    float _defaultMoveTargetEmissionRate = 8;
    bool _canEnableMoveTargetEmission = false;

    // What the rigs, lights, particles and animator show; the data
    // components take these values when they exist.
    float _weaponAimWeight = 0, _torsoAimWeight = 0, _headAimWeight = 0, _lanternAimWeight = 0;
    bool _headAimRigActive = true;
    float _lanternLightIntensity = 0;
    bool _lanternFogLightOn = false;
    bool _bubbleEmission = false;
    float _animationSpeed = 0, _animatorSpeed = 1;
    bool _animationJump = false;
    bool _cursorVisible = true;
};

}  // namespace VELKT
