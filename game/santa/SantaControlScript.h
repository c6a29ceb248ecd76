// Santa, the player character. He turns pointer, touch, stick and tilt input
// into navigation destinations, targets and wind; sets his speed from day and
// night, sprint and slow motion; carries dropped presents back to the tree;
// and every physics step picks a target, aims and fires the active weapon and
// runs the bubble effect. Without a level he keeps neutral defaults.
//
// This class is the face: scene fields, input handlers, views and
// operations. The work is done by duties it holds by value: SantaInput,
// LanternAndWind, SantaMovement, SantaWeapons and SantaPickups. Input arrives
// through the handlers below as plain values, so any device binding (or the
// built-in autoplay) drives him the same way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "game/santa/GroundType.h"
#include "game/santa/LanternAndWind.h"
#include "game/santa/SantaInput.h"
#include "game/santa/SantaMovement.h"
#include "game/santa/SantaPickups.h"
#include "game/santa/SantaWeapons.h"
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
namespace SFX {
class VariantAudioSource;
}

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
    // colliders: never the terrain, him or his throws. Presents, pickups and
    // cookies sit on PICKUP_LAYER, which meets SANTA_LAYER alone: only he picks
    // them up, and their boxes would otherwise test the terrain and each other.
    static constexpr int DEFAULT_LAYER = frost::Layers::Default;
    static constexpr uint32_t DEFAULT_LAYER_MASK = frost::Layers::DefaultMask;
    static constexpr int TERRAIN_LAYER = frost::Layers::Terrain;
    static constexpr uint32_t TERRAIN_LAYER_MASK = frost::Layers::TerrainMask;
    static constexpr uint32_t SOLID_LAYER_MASK = frost::Layers::SolidMask;
    static constexpr int SANTA_LAYER = 2;
    static constexpr int SENSOR_LAYER = 3;
    static constexpr int PICKUP_LAYER = 4;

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
    using BubbleAreaPosition = VELKT::BubbleAreaPosition;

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
    frost::Ref<SFX::VariantAudioSource> walkStepAudio, runStepAudio, sprintStepAudio,
        stepOnWoodAudio, stepOnIceAudio;
    frost::Ref<SFX::VariantAudioSource> presentPickupAudio, cookieAudio;
    frost::Ref<frost::AudioSource> cookieAudio2;
    std::vector<frost::Ref<SFX::VariantAudioSource>> pickupAudios;  // one per pickup outcome
    frost::Ref<frost::AudioSource> swapWeaponAudio, swapWeaponOutOfAmmoAudio, lanternStartAudio,
        lanternEndAudio;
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
    WeaponType ActiveWeapon() const { return _weapons.ActiveWeapon(); }
    // The swipe stick while a swipe is held (screen pixels), for the overlay; set every frame.
    std::optional<frost::GestureInterpreter::SwipeStick> SwipeInputUI;
    WeaponScript* ActiveGun() const;
    WeaponScript* Gun(WeaponType type) const;
    bool IsSprinting() const { return _movement.IsSprinting(); }
    float TravelledMeters() const { return _movement.TravelledMeters(); }
    bool HasPresent() const { return static_cast<bool>(_present); }
    PresentScript* Present() const;
    SnowmanScript* Target() const;
    const std::vector<frost::Ref<SnowmanScript>>& TargetSnowmans() const {
        return _weapons.TargetSnowmans();
    }
    GroundType Ground() const { return _movement.Ground(); }
    float AmmoMultiplier() const { return _weapons.AmmoMultiplier(); }
    double SprintUntilTime() const { return _sprintUntilTime; }
    double JumpUntilTime() const { return _jumpUntilTime; }
    float BubblesTotalDuration() const { return _pickups.BubblesTotalDuration(); }
    float BubblesDuration() const { return _pickups.BubblesDuration(); }
    const std::vector<BubbleAreaPosition>& BubbleAreas() const { return _pickups.BubbleAreas(); }
    float MinBubbleAreaDistanceSqr() const { return _pickups.MinBubbleAreaDistanceSqr(); }
    float WeaponAimWeight() const { return _weapons.WeaponAimWeight(); }
    float TorsoAimWeight() const { return _weapons.TorsoAimWeight(); }
    float HeadAimWeight() const { return _weapons.HeadAimWeight(); }
    float LanternAimWeight() const { return _lanternAndWind.LanternAimWeight(); }
    float LanternIntensity() const { return _lanternAndWind.LanternIntensity(); }
    bool IsLanternLit() const { return _lanternAndWind.IsLanternLit(); }
    bool BubblesEmitting() const { return _bubbleEmission; }
    bool CursorVisible() const { return _input.CursorVisible(); }
    // The animator's "Speed" and "Jump" and its playback speed.
    float AnimationSpeed() const { return _movement.AnimationSpeed(); }
    bool AnimationJump() const { return _movement.AnimationJump(); }
    float AnimatorSpeed() const { return _movement.AnimatorSpeed(); }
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
    // Per physics step.
    void CarriedPresent(float dt);
    // A voice line after the cooldown; true when it was started.
    bool VoiceLine(const frost::Ref<SFX::VariantAudioSource>& line);
    void PushRigWeights();

    // The duties, in the order the passes call them. Input, pickups and
    // movement share the state below.
    friend class SantaInput;
    friend class SantaMovement;
    friend class SantaWeapons;
    friend class SantaPickups;
    SantaInput _input;
    LanternAndWind _lanternAndWind;
    SantaMovement _movement;
    SantaWeapons _weapons;
    SantaPickups _pickups;

    frost::Vec2 _movementDirection{0.0f};  // from the stick or a swipe
    bool _canEnableMoveTargetEmission = false;
    double _sprintUntilTime = 0;
    double _jumpUntilTime = -1;
    frost::Ref<PresentScript> _present;
    double _nextPickupSFXTime = 0;
    bool _headAimRigActive = true;  // low quality drops the head rig
    bool _bubbleEmission = false;
};

}  // namespace VELKT
