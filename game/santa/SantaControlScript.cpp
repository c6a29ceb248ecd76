/*
 * Ties Santa's parts together: input, movement, weapons, pickups, and lantern and wind each live
 * in a member object, and many methods here just pass the call on, often with *this so that the
 * part can reach Santa's references and settings. update() handles input and looks; fixedUpdate()
 * runs the parts in a set order and pushes the aim weights to the animator. What stays here is the
 * carried present, the shared voice cooldown, the upgrade setup and the footsteps. awake() must
 * run first, as it puts parts, effects and collision layers into their starting state.
 */
#include "game/santa/SantaControlScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/GestureInterpreter.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "game/santa/BubbleAreaScript.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/WeaponScript.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"
#include "game/shared/MenuControl.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>

namespace VELKT {

using frost::Time;
using frost::Vec2;
using frost::Vec3;

namespace {

void setEmission(const frost::Ref<frost::ParticleSystem>& particles, bool on) {
    if (particles) particles->emission.enabled = on;
}

void play(const frost::Ref<frost::AudioSource>& sound) {
    if (sound) sound->play();
}

void play(const frost::Ref<SFX::VariantAudioSource>& sound) {
    if (sound) sound->PlayOneShot();
}

}  // namespace

void SantaControlScript::reflect(frost::Fields& f) {
    f("navMeshAgent", navMeshAgent)("animator", animator)("walkParticles", walkParticles)(
        "moveTargetParticles", moveTargetParticles)("speedParticles", speedParticles)(
        "bubbleParticles", bubbleParticles)("lantern", lantern)("lanternLight", lanternLight)(
        "lanternFogLight", lanternFogLight)("lanternMelting", lanternMelting)(
        "torsoAimRig", torsoAimRig)("headAimRig", headAimRig)("weaponAimRig", weaponAimRig)(
        "lanternAimRig", lanternAimRig)("guns", guns)("animationMoveTarget", animationMoveTarget)(
        "animationAimTarget", animationAimTarget)("leftFoot", leftFoot)("rightFoot", rightFoot)(
        "aimPosition", aimPosition)("presentBackpack", presentBackpack)(
        "snowballTemplate", snowballTemplate)("flareTemplate", flareTemplate)("bubbleAreaTemplate",
                                                                              bubbleAreaTemplate);
    f("walkStepAudio", walkStepAudio)("runStepAudio", runStepAudio)(
        "sprintStepAudio", sprintStepAudio)("stepOnWoodAudio", stepOnWoodAudio)(
        "stepOnIceAudio", stepOnIceAudio)("presentPickupAudio", presentPickupAudio)(
        "cookieAudio", cookieAudio)("cookieAudio2", cookieAudio2)("pickupAudios", pickupAudios)(
        "swapWeaponAudio", swapWeaponAudio)("swapWeaponOutOfAmmoAudio", swapWeaponOutOfAmmoAudio)(
        "lanternStartAudio", lanternStartAudio)("lanternEndAudio", lanternEndAudio)(
        "weaponPickupAudio", weaponPickupAudio)("sprintPickupAudio", sprintPickupAudio)(
        "slowMotionPickupAudio", slowMotionPickupAudio)("slowSnowmenPickupAudio",
                                                        slowSnowmenPickupAudio);
    f("normalSpeed", normalSpeed)("sprintSpeed", sprintSpeed)("lanternIntensity", lanternIntensity)(
        "lanternColorA", lanternColorA)("lanternColorB", lanternColorB)(
        "pickupAudioCooldown", pickupAudioCooldown)("voDelay", voDelay);
}

// Creation.

void SantaControlScript::awake() {
    _movement.Awake(*this);
    _weapons.Awake(*this);
    _bubbleEmission = false;
    setEmission(bubbleParticles, false);
    setEmission(speedParticles, false);
    // Two areas of equal range just touch at twice that range: a range of 4 gives a distance of 8,
    // kept squared as 64.
    if (bubbleAreaTemplate)
        if (auto* area = bubbleAreaTemplate->getComponent<BubbleAreaScript>()) {
            float d = 2.0f * area->range;
            _pickups.SetMinBubbleAreaDistanceSqr(d * d);
        }
    _weapons.ResetAimWeights();
    _lanternAndWind.Reset();
    // Pushed after both resets, so that the animator gets the starting weights and not older ones.
    PushRigWeights();
    // Reset() changes only its own numbers, so the scene objects are brought in line here;
    // Lantern() later switches the fog light only when its flag changes.
    if (lantern) lantern->setActive(false);
    if (lanternLight) lanternLight->intensity = 0;
    if (lanternFogLight) lanternFogLight->setEnabled(false);
    // Santa never bumps into, detects or blocks what he throws, and his
    // lantern's volume skips the terrain, whose triangles it would test every step.
    auto& physics = scene().system<frost::PhysicsWorld>();
    physics.setLayerCollision(SANTA_LAYER, SANTA_LAYER, false);
    for (int layer : {TERRAIN_LAYER, SANTA_LAYER, SENSOR_LAYER})
        physics.setLayerCollision(SENSOR_LAYER, layer, false);
    // The last argument is true for Santa's layer alone, so pickups meet him and nothing else,
    // sensors included.
    for (int layer = 0; layer < frost::Layers::Count; ++layer)
        physics.setLayerCollision(PICKUP_LAYER, layer, layer == SANTA_LAYER);
}

// Input handlers.

void SantaControlScript::SwapWeaponInput(float value) {
    // Zero counts as the positive direction. Outside a game the input is dropped, not kept for
    // later.
    if (LevelContext::IsInGame()) SwapWeapon(value >= 0.0f);
}

void SantaControlScript::SwapToInput(WeaponType weapon) {
    if (LevelContext::IsInGame()) SwapWeapon(weapon);
}

void SantaControlScript::PointInput(Vec2 screenPosition) {
    _input.PointInput(screenPosition);
}

void SantaControlScript::PointMoveInput(bool pressed) {
    _input.PointMoveInput(pressed);
}

void SantaControlScript::PointAttackInput(bool pressed) {
    _input.PointAttackInput(pressed);
}

void SantaControlScript::MoveInput(Vec2 direction) {
    _input.MoveInput(*this, direction);
}

void SantaControlScript::TouchInput(std::optional<Vec2> position) {
    _input.TouchInput(position);
}

void SantaControlScript::PointTerrain(Vec3 origin, Vec3 direction) {
    _input.PointTerrain(*this, origin, direction);
}

bool SantaControlScript::PointSnowman(Vec3 origin, Vec3 direction) {
    return _input.PointSnowman(*this, origin, direction);
}

void SantaControlScript::AccelerationInput(std::optional<Vec3> acceleration) {
    _lanternAndWind.AccelerationInput(acceleration);
}

void SantaControlScript::WindDirection2DInput(Vec2 direction) {
    _lanternAndWind.WindDirection2DInput(direction);
}

void SantaControlScript::WindDirection3DInput(Vec3 direction) {
    _lanternAndWind.WindDirection3DInput(direction);
}

// Views.

bool SantaControlScript::CanHandleInputs() const {
    LevelContext* tree = LevelContext::Current();
    return tree && !tree->IsPaused() && tree->IsGameGoing();
}

WeaponScript* SantaControlScript::Gun(WeaponType type) const {
    // The enum value is the index, so guns must be listed in the order of WeaponType; a type past
    // the end gives null.
    auto i = static_cast<size_t>(type);
    return i < guns.size() ? guns[i].get() : nullptr;
}

WeaponScript* SantaControlScript::ActiveGun() const {
    return _weapons.ActiveGun();
}

PresentScript* SantaControlScript::Present() const {
    return _present.get();
}

SnowmanScript* SantaControlScript::Target() const {
    return _weapons.Target();
}

Vec3 SantaControlScript::Velocity() const {
    return navMeshAgent ? navMeshAgent->velocity() : Vec3(0.0f);
}

float SantaControlScript::SlowMotionCompensation() const {
    LevelContext* tree = LevelContext::Current();
    if (!tree) return 1.0f;
    // At normal time this is 1; at half speed it is 1.5 squared, 2.25, a little more than the 2
    // that would just cancel the slowdown.
    float s = 2.0f - tree->GameTimeScale();
    return s * s;
}

// Each frame.

void SantaControlScript::PauseInput() {
    if (MenuControl* menu = MenuControl::Current()) menu->PauseInput();
}

// Input and looks run each frame; what moves Santa or melts runs in the
// physics step, so a game plays the same at any frame rate.
void SantaControlScript::update() {
    LevelContext* tree = LevelContext::Current();
    _input.HandlePointInputs(*this);
    _input.Touch(*this, tree);
    _lanternAndWind.TiltAndWind(tree);
    _movement.Animation(*this, tree, SlowMotionCompensation());
    _movement.GroundProbe(*this);
}

// Picking.

// Detection.

void SantaControlScript::SnowmanDetected(SnowmanScript& snowman) {
    _weapons.SnowmanDetected(snowman);
}

// Each physics step.

void SantaControlScript::fixedUpdate() {
    float dt = Time::deltaTime();
    LevelContext* tree = LevelContext::Current();
    // Without a level this is false, so the lantern fades out and Speed() is told it is not night.
    bool nightAndStarted = tree && tree->IsNight() && tree->IsGameStarted();
    _lanternAndWind.Lantern(*this, nightAndStarted, dt);
    _movement.Speed(*this, SlowMotionCompensation(), nightAndStarted);
    _movement.Movement(*this, tree);
    _movement.Travel(*this, dt);
    // Keep this between Travel() and AimAndFire(): the target is tended after this step's movement
    // and before the aim.
    _weapons.TargetUpkeep(*this);
    _pickups.Bubbles(*this, dt);
    _weapons.WeaponObjects(*this);
    // Bubbles flow only with the bubble weapon active and after more than the minimum time; a
    // negative start time means they are not running. Bubbles() has already run, so the time read
    // here is this step's.
    _bubbleEmission = ActiveWeapon() == WeaponType::Bubble && _pickups.BubblesActiveSince() >= 0 &&
                      Time::time() - _pickups.BubblesActiveSince() > BUBBLES_MIN_ACTIVE_TIME;
    setEmission(bubbleParticles, _bubbleEmission);
    _weapons.AimAndFire(*this, dt);
    // Comes after Lantern() and AimAndFire(), so that the animator gets this step's weights, not
    // the last step's.
    PushRigWeights();
    CarriedPresent(dt);
}

void SantaControlScript::CarriedPresent(float dt) {
    PresentScript* present = _present.get();
    if (!present) return;
    frost::Object& o = present->object();
    // The resting place lies along the parent's local z, in proportion to the depth of the
    // present's trigger, or at the parent's origin when there is no trigger.
    float z = present->trigger ? 50.0f * present->trigger->size().z : 0.0f;
    // Eased, not set, because the present was taken up where it lay: in a step of 0.02 s it moves
    // at most 8 local units and turns at most 1.8 degrees.
    o.setLocalPosition(frost::moveTowards(o.localPosition(), Vec3(0, 0, z), 400.0f * dt));
    o.setLocalRotation(
        frost::rotateTowards(o.localRotation(), frost::Quat(1, 0, 0, 0), 90.0f * dt));
    LevelContext* tree = LevelContext::Current();
    if (!tree) return;
    // While more than one present is left, he must bring it within 2 units of the level object on
    // the ground plane (4 when squared). With one or none left the distance is not asked and he
    // lets go at once.
    if (tree->PresentCount() > 1) {
        Vec3 d = tree->LevelObject().position() - o.position();
        if (d.x * d.x + d.z * d.z >= 4.0f) return;
    }
    // Cleared before the drop, so that Santa is already empty-handed for anything the level does
    // in that call; the local pointer still names the present.
    _present.reset();
    tree->DropPresent(*present, true);
}

// Operations.

void SantaControlScript::InitializeGameplayModifications(const GameModificationUpgrades& m) {
    // The night speed is cut to 80 percent of the upgrade value: 5 becomes 4.
    _movement.SetSpeeds(m.SantaDaySpeed(), m.SantaNightSpeed() * 0.8f);
    if (MeltingAreaScript* area = lanternMelting.get()) {
        if (m.LanternDamage() > 0) {
            area->setEnabled(true);
            area->OverrideLantern(m.LanternDamage(), m.LanternRange());
        } else {
            area->setEnabled(false);
        }
    }
    struct Scale {
        WeaponType type;
        float range, reload;
    };
    for (Scale s : {Scale{WeaponType::Pistol, m.PistolRange(), m.PistolReload()},
                    Scale{WeaponType::ShotGun, m.ShotgunRange(), m.ShotgunReload()},
                    Scale{WeaponType::MachineGun, m.AutoRange(), m.AutoReload()},
                    Scale{WeaponType::Sniper, m.FarRange(), m.FarReload()}})
        if (WeaponScript* gun = Gun(s.type)) {
            // The factors multiply the gun's current values, so this must run once per set of
            // guns: a range of 10 with 1.2 gives 12, and a second call 14.4. A reload factor below
            // 1 shortens the interval between shots.
            gun->range *= s.range;
            gun->shotInterval *= s.reload;
        }
    _pickups.SetBubblesTotalDuration(m.BubblesCapacity() * BUBBLES_DURATION);
    // A duration factor of 1.5 makes a bubble live between 27 and 31.5 seconds.
    if (bubbleParticles)
        bubbleParticles->main.startLifetime =
            frost::MinMaxFloat::between(18.0f * m.BubblesDuration(), 21.0f * m.BubblesDuration());
}

bool SantaControlScript::DroppedPresentPickup(PresentScript& present) {
    LevelContext* tree = LevelContext::Current();
    // The last present is refused because CarriedPresent() would drop it again in the next step.
    if (_present || !tree || tree->PresentCount() <= 1) return false;
    Vec3 d = present.object().position() - tree->LevelObject().position();
    // Presents within 3 units of the level object stay put. This limit is wider than the 2 units
    // at which CarriedPresent() drops one, so a present just delivered is not picked straight up
    // again.
    if (d.x * d.x + d.z * d.z <= 9.0f) return false;
    _present = present;
    // It keeps its place in the world at first; CarriedPresent() then draws it in.
    present.object().setParent(presentBackpack ? presentBackpack.get() : &object(), true);
    VoiceLine(presentPickupAudio);
    return true;
}

void SantaControlScript::LosePresent() {
    // Only the reference goes: the present's object is neither moved nor given another parent
    // here.
    _present.reset();
}

void SantaControlScript::ApplyGraphicsSettings(int level) {
    _headAimRigActive = level > 0;
    // Pushed at once, so that the change does not wait for the next physics step.
    PushRigWeights();
}

void SantaControlScript::PushRigWeights() {
    frost::Animator* a = animator.get();
    if (!a) return;
    a->setRigWeight(torsoAimRig, _weapons.TorsoAimWeight());
    // Low quality drops the head rig altogether.
    a->setRigWeight(headAimRig, _headAimRigActive ? _weapons.HeadAimWeight() : 0.0f);
    a->setRigWeight(weaponAimRig, _weapons.WeaponAimWeight());
    a->setRigWeight(lanternAimRig, _lanternAndWind.LanternAimWeight());
}

bool SantaControlScript::VoiceLine(const frost::Ref<SFX::VariantAudioSource>& line) {
    double now = Time::time();
    // The lines that come through here share one clock, so one asked for too soon is dropped, not
    // queued.
    if (now < _nextPickupSFXTime) return false;
    // The wait covers the delay before the line as well: 5 s of cooldown and 0.5 s of delay block
    // further lines for 5.5 s. It starts even if the line is unset.
    _nextPickupSFXTime = now + pickupAudioCooldown + voDelay;
    if (line) line->PlayOneShot(voDelay);
    return true;
}

// Pickups.

void SantaControlScript::PresentPickup() {
    PickupOutcome(frost::Random::integer(0, 7));
}

void SantaControlScript::PickupOutcome(int k) {
    _pickups.PickupOutcome(*this, k);
}

void SantaControlScript::Jump() {
    // Half a second matches SantaClips::JUMP_LENGTH, so change both together. A new call during a
    // jump starts the time afresh.
    _jumpUntilTime = Time::time() + 0.5;
}

void SantaControlScript::EatCookie() {
    // The voice may be held back by the cooldown; the second sound plays regardless.
    VoiceLine(cookieAudio);
    play(cookieAudio2);
}

// Weapons.

bool SantaControlScript::IsInLineOfSight(const SnowmanScript& snowman, float range) const {
    return _weapons.IsInLineOfSight(*this, snowman, range);
}

void SantaControlScript::SelectWeapon() {
    _weapons.SelectWeapon(*this);
}

void SantaControlScript::SwapWeapon(bool direction) {
    _weapons.SwapWeapon(*this, direction);
}

void SantaControlScript::SwapWeapon(WeaponType weapon) {
    _weapons.SwapWeapon(*this, weapon);
}

SnowballScript* SantaControlScript::ShootSnowball(frost::Quat direction, float angleDeviation) {
    return _weapons.ShootSnowball(*this, direction, angleDeviation);
}

FlareScript* SantaControlScript::ShootFlare(frost::Quat direction, float angleDeviation) {
    return _weapons.ShootFlare(*this, direction, angleDeviation);
}

// Feet.

void SantaControlScript::LegStomp(Vec3 position) {
    if (!walkParticles) return;
    frost::ParticleSystem::EmitParams at;
    at.position = position;
    // Snow puffs white (the template's colour); boards give off dust, ice glints.
    switch (Ground()) {
        case GroundType::Wood:
            at.startColor = frost::Color(0.62f, 0.45f, 0.28f);
            at.startSize = 0.16f;
            break;
        case GroundType::Ice:
            at.startColor = frost::Color(0.75f, 0.92f, 1.0f);
            at.startSize = 0.12f;
            break;
        default:
            break;
    }
    walkParticles->emit(at, 1);
}

SantaControlScript::StepSound SantaControlScript::StepSoundFor(int footInfo, GroundType ground) {
    // Ground goes before pace: on wood or ice the sound is the same for walking and sprinting.
    switch (ground) {
        case GroundType::Wood:
            return StepSound::Wood;
        case GroundType::Ice:
            return StepSound::Ice;
        default:
            // Each pace has a pair of values below the top one: 0 and 1 walk, 2 and 3 run, 4 and
            // up sprint.
            return footInfo < 2   ? StepSound::Walk
                   : footInfo < 4 ? StepSound::Run
                                  : StepSound::Sprint;
    }
}

void SantaControlScript::AnimationLegStep(int footInfo) {
    // A missing foot reference falls back to Santa's own position, so the puff of snow still
    // appears.
    const frost::Ref<frost::Object>& foot = IsLeftFoot(footInfo) ? leftFoot : rightFoot;
    LegStomp(foot ? foot->position() : object().position());
    switch (StepSoundFor(footInfo, Ground())) {
        case StepSound::Walk:
            play(walkStepAudio);
            break;
        case StepSound::Run:
            play(runStepAudio);
            break;
        case StepSound::Sprint:
            play(sprintStepAudio);
            break;
        case StepSound::Wood:
            play(stepOnWoodAudio);
            break;
        case StepSound::Ice:
            play(stepOnIceAudio);
            break;
    }
}

}  // namespace VELKT
