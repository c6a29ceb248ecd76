#include "game/santa/SantaControlScript.h"
#include "game/shared/MenuControl.h"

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
#include "game/shared/LevelContext.h"
#include "game/shared/PresentScript.h"
#include "game/santa/BubbleAreaScript.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/WeaponScript.h"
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

}  // namespace

void SantaControlScript::reflect(frost::Fields& f) {
    f("navMeshAgent", navMeshAgent)("animator", animator)("walkParticles", walkParticles)(
        "moveTargetParticles", moveTargetParticles)("speedParticles", speedParticles)(
        "bubbleParticles", bubbleParticles)("lantern", lantern)("lanternLight", lanternLight)(
        "lanternFogLight", lanternFogLight)("lanternMelting", lanternMelting)("torsoAimRig", torsoAimRig)(
        "headAimRig", headAimRig)("weaponAimRig", weaponAimRig)("lanternAimRig", lanternAimRig)("guns", guns)(
        "animationMoveTarget", animationMoveTarget)("animationAimTarget", animationAimTarget)("leftFoot", leftFoot)(
        "rightFoot", rightFoot)("aimPosition", aimPosition)("presentBackpack", presentBackpack)(
        "snowballTemplate", snowballTemplate)("flareTemplate", flareTemplate)("bubbleAreaTemplate", bubbleAreaTemplate);
    f("walkStepAudio", walkStepAudio)("runStepAudio", runStepAudio)("sprintStepAudio", sprintStepAudio)(
        "stepOnWoodAudio", stepOnWoodAudio)("stepOnIceAudio", stepOnIceAudio)("presentPickupAudio", presentPickupAudio)(
        "cookieAudio", cookieAudio)("cookieAudio2", cookieAudio2)("pickupAudios", pickupAudios)(
        "swapWeaponAudio", swapWeaponAudio)("swapWeaponOutOfAmmoAudio", swapWeaponOutOfAmmoAudio)(
        "lanternStartAudio", lanternStartAudio)("lanternEndAudio", lanternEndAudio)(
        "weaponPickupAudio", weaponPickupAudio)("sprintPickupAudio", sprintPickupAudio)(
        "slowMotionPickupAudio", slowMotionPickupAudio)("slowSnowmenPickupAudio", slowSnowmenPickupAudio);
    f("normalSpeed", normalSpeed)("sprintSpeed", sprintSpeed)("lanternIntensity", lanternIntensity)(
        "lanternColorA", lanternColorA)("lanternColorB", lanternColorB)("pickupAudioCooldown", pickupAudioCooldown)(
        "voDelay", voDelay);
}

// Creation.

void SantaControlScript::awake() {
    _previousRotation = object().rotation();
    _activeGunType = WeaponType::Pistol;
    _activeGun = Gun(WeaponType::Pistol) ? frost::Ref<WeaponScript>(*Gun(WeaponType::Pistol)) : frost::Ref<WeaponScript>();
    if (_activeGun) _activeGun->OverrideAmmo(PISTOL_AMMO);
    _bubbleEmission = false;
    setEmission(bubbleParticles, false);
    setEmission(speedParticles, false);
    if (moveTargetParticles) _defaultMoveTargetEmissionRate = moveTargetParticles->emission.rateOverTime;
    if (bubbleAreaTemplate)
        if (auto* area = bubbleAreaTemplate->getComponent<BubbleAreaScript>()) {
            float d = 2.0f * area->range;
            _minBubbleAreaDistanceSqr = d * d;
        }
    if (navMeshAgent) {
        _baseAcceleration = navMeshAgent->acceleration;
        _baseAngularSpeed = navMeshAgent->angularSpeed;
    }
    _weaponAimWeight = _torsoAimWeight = _headAimWeight = _lanternAimWeight = 0;
    PushRigWeights();
    if (lantern) lantern->setActive(false);
    _lanternLightIntensity = 0;
    if (lanternLight) lanternLight->intensity = 0;
    _lanternFogLightOn = false;
    if (lanternFogLight) lanternFogLight->setEnabled(false);
    // Santa never bumps into, detects or blocks what he throws, and his
    // lantern's volume skips the terrain, whose triangles it would test every step.
    auto& physics = scene().system<frost::PhysicsWorld>();
    physics.setLayerCollision(SANTA_LAYER, SANTA_LAYER, false);
    for (int layer : {TERRAIN_LAYER, SANTA_LAYER, SENSOR_LAYER}) physics.setLayerCollision(SENSOR_LAYER, layer, false);
}

// Input handlers.

void SantaControlScript::PointInput(Vec2 screenPosition) {
    _pointScreenPosition = screenPosition;
    _lastPointerMoveTime = Time::unscaledTime();
}

// A press also latches until the next frame: a click pressed and released
// between two frames still counts.
void SantaControlScript::PointMoveInput(bool pressed) {
    _isMovePressed = pressed;
    if (pressed) _moveClicked = true;
}

void SantaControlScript::PointAttackInput(bool pressed) {
    _isAttackPressed = pressed;
    if (pressed) _attackClicked = true;
}

void SantaControlScript::MoveInput(Vec2 direction) {
    LevelContext* tree = LevelContext::Current();
    if (_touchInput || !tree || !tree->IsGameGoing()) return;
    _movementDirection = frost::GestureInterpreter::clampMovement(direction);
}

void SantaControlScript::TouchInput(std::optional<Vec2> position) { _touchInput = position; }

void SantaControlScript::AccelerationInput(std::optional<Vec3> acceleration) { _acceleration = acceleration; }

void SantaControlScript::SwapWeaponInput(float value) {
    if (LevelContext::IsInGame()) SwapWeapon(value >= 0.0f);
}

void SantaControlScript::SwapToInput(WeaponType weapon) {
    if (LevelContext::IsInGame()) SwapWeapon(weapon);
}

void SantaControlScript::WindDirection2DInput(Vec2 direction) {
    if (auto w = frost::GestureInterpreter::wind2D(direction)) _windDirection = *w;
}

void SantaControlScript::WindDirection3DInput(Vec3 direction) {
    if (auto w = frost::GestureInterpreter::wind3D(direction)) _windDirection = *w;
}

// Views.

bool SantaControlScript::CanHandleInputs() const {
    LevelContext* tree = LevelContext::Current();
    return tree && !tree->IsPaused() && tree->IsGameGoing();
}

WeaponScript* SantaControlScript::Gun(WeaponType type) const {
    auto i = static_cast<size_t>(type);
    return i < guns.size() ? guns[i].get() : nullptr;
}

WeaponScript* SantaControlScript::ActiveGun() const { return _activeGun.get(); }

PresentScript* SantaControlScript::Present() const { return _present.get(); }

SnowmanScript* SantaControlScript::Target() const { return _target.get(); }

Vec3 SantaControlScript::Velocity() const { return navMeshAgent ? navMeshAgent->velocity() : Vec3(0.0f); }

float SantaControlScript::SlowMotionCompensation() const {
    LevelContext* tree = LevelContext::Current();
    if (!tree) return 1.0f;
    float s = 2.0f - tree->GameTimeScale();
    return s * s;
}

// Each frame.

void SantaControlScript::update() {
    LevelContext* tree = LevelContext::Current();
    float dt = Time::deltaTime();
    HandlePointInputs();
    float k = SlowMotionCompensation();
    bool nightAndStarted = tree && tree->IsNight() && tree->IsGameStarted();
    Lantern(nightAndStarted, dt);
    Touch(tree);
    TiltAndWind(tree);
    Speed(k, nightAndStarted);
    Movement(tree);
    Animation(tree, k);
    _travelledMeters += glm::length(Velocity()) * dt;
    GroundProbe();
}

void SantaControlScript::HandlePointInputs() {
    bool move = _isMovePressed || _moveClicked, attack = _isAttackPressed || _attackClicked;
    _moveClicked = _attackClicked = false;
    if (!move && !attack) return;
    if (CanHandleInputs()) {
        if (IsPointerOverUI(_pointScreenPosition)) return;
        Vec3 origin, direction;
        if (!ScreenRay(_pointScreenPosition, origin, direction)) return;
        if (move) {
            _canEnableMoveTargetEmission = true;
            PointTerrain(origin, direction);
        }
        if (attack) PointSnowman(origin, direction);
    } else if (attack && _canChangeXMASColors && !IsPointerOverUI(_pointScreenPosition)) {
        _canChangeXMASColors = false;
        Vec3 origin, direction;
        if (ScreenRay(_pointScreenPosition, origin, direction)) TreePick(origin, direction);
    }
}

void SantaControlScript::Lantern(bool nightAndStarted, float dt) {
    if (nightAndStarted || _lanternLightIntensity > 0) {
        if (lantern && !lantern->activeSelf()) lantern->setActive(true);
        float target = nightAndStarted ? lanternIntensity * frost::Random::uniform(0.75f, 1.25f) : 0.0f;
        _lanternLightIntensity = frost::moveTowards(_lanternLightIntensity, target, dt);
        frost::Color flicker = frost::lerp(lanternColorA, lanternColorB, frost::Random::value());
        if (frost::Light* light = lanternLight.get()) {
            light->intensity = _lanternLightIntensity;
            light->color = frost::lerp(light->color, flicker, dt);
        }
        _lanternAimWeight = frost::moveTowards(_lanternAimWeight, 1.0f, ANIMATION_TRANSFORM_MOVE_SPEED * dt);
        if (!_lanternFogLightOn) {
            _lanternFogLightOn = true;
            if (lanternFogLight) lanternFogLight->setEnabled(true);
            play(lanternStartAudio);
        }
    } else {
        if (lantern && lantern->activeSelf()) lantern->setActive(false);
        _lanternAimWeight = frost::moveTowards(_lanternAimWeight, 0.0f, ANIMATION_TRANSFORM_MOVE_SPEED * dt);
        if (_lanternFogLightOn) {
            _lanternFogLightOn = false;
            if (lanternFogLight) lanternFogLight->setEnabled(false);
            play(lanternEndAudio);
        }
    }
}

// The tap, swipe and cursor rules are the input engine's; Santa picks
// through camera rays and keeps the festive lights' one-change-per-press rule.
void SantaControlScript::Touch(LevelContext* tree) {
    (void)tree;  // the overlay's swipe stick reads the touch through the game camera
    double now = Time::unscaledTime();
    frost::DisplaySize screen = frost::Device::screenSize();
    frost::GestureInterpreter::Frame frame;
    frame.touchActive = _touchInput.has_value();
    frame.touchPosition = _touchInput.value_or(Vec2(0.0f));
    frame.realTime = now;
    frame.screenSize = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    frame.swipeMode = touchSwipeMode;
    frost::GestureInterpreter::Decision d = _gestures.update(frame);
    if (d.touching) {
        if (touchSwipeMode) {
            _canEnableMoveTargetEmission = false;
            if (d.movement) _movementDirection = *d.movement;
        } else if (d.pick) {
            _canEnableMoveTargetEmission = true;
            Vec3 origin, direction;
            if ((CanHandleInputs() || _canChangeXMASColors) && !IsPointerOverUI(*d.pick) &&
                ScreenRay(*d.pick, origin, direction)) {
                if (!PointSnowman(origin, direction)) PointTerrain(origin, direction);
            }
        }
        _cursorVisible = false;
        return;
    }
    if (!_canChangeXMASColors) _canChangeXMASColors = !_isAttackPressed;
    if (d.movement) _movementDirection = *d.movement;
    Vec3 origin, direction;
    if (d.tapSelect && !IsPointerOverUI(*d.tapSelect) && ScreenRay(*d.tapSelect, origin, direction))
        PointSnowman(origin, direction);
    // The menu's loading and start states hide it too once the menu runs in level scenes.
    _cursorVisible = _gestures.cursorVisible(now, _lastPointerMoveTime, false);
}

void SantaControlScript::TiltAndWind(LevelContext* tree) {
    if (_acceleration && tree)
        if (auto w = frost::GestureInterpreter::tiltWind(*_acceleration)) _windDirection = *w;
    if (tree && _windDirection) {
        tree->WindDirectionControl(*_windDirection);
        _windDirection.reset();
    }
}

void SantaControlScript::Speed(float k, bool nightAndStarted) {
    bool sprinting = _sprintUntilTime >= Time::time();
    if (frost::NavMeshAgent* agent = navMeshAgent.get()) {
        agent->speed = k * (sprinting ? sprintSpeed : normalSpeed) * (nightAndStarted ? _nightSpeed : _daySpeed);
        agent->acceleration = k * _baseAcceleration;
        agent->angularSpeed = k * _baseAngularSpeed;
    }
    setEmission(speedParticles, sprinting);
    _isSprinting = sprinting;
}

void SantaControlScript::Movement(LevelContext* tree) {
    frost::NavMeshAgent* agent = navMeshAgent.get();
    Vec3 position = object().position();
    if (frost::GestureInterpreter::isZero(_movementDirection)) {
        bool show = false;
        if (agent && agent->hasPath() && agent->pathStatus() != frost::NavMeshPathStatus::Invalid) {
            const auto& corners = agent->corners();
            if (!corners.empty()) {
                Vec3 last = corners.back();
                Vec3 d = last - position;
                if (glm::dot(d, d) > 1.0f) {
                    Vec3 to = last + Vec3(0, 0.25f, 0);
                    if (frost::ParticleSystem* marker = moveTargetParticles.get()) {
                        float moved = glm::distance(marker->object().position(), to);
                        marker->object().setPosition(to);
                        marker->emission.rateOverTime =
                            frost::clamp(8.0f * moved, 1.0f, 8.0f) * _defaultMoveTargetEmissionRate;
                    }
                    show = _canEnableMoveTargetEmission && CanHandleInputs();
                }
            }
        }
        setEmission(moveTargetParticles, show);
        return;
    }
    Vec2 r = tree ? tree->RotateInputForCamera(_movementDirection) : _movementDirection;
    float m = glm::length(_movementDirection);
    if (agent) agent->setDestination(position + Vec3(2.0f * r.x * m, 0.0f, 2.0f * r.y * m));
    _canEnableMoveTargetEmission = false;
    setEmission(moveTargetParticles, false);
}

void SantaControlScript::Animation(LevelContext* tree, float k) {
    frost::Quat current = object().rotation();
    float turn = frost::angle(_previousRotation, current);
    float agentSpeed = navMeshAgent ? navMeshAgent->speed : normalSpeed * k;
    _animationSpeed = frost::clamp(glm::length(Velocity()) / k + turn / ANIMATION_TRANSFORM_MOVE_SPEED, 0.0f,
                                   agentSpeed / k);
    _animationJump = _jumpUntilTime >= Time::time();
    _animatorSpeed = k;
    _previousRotation = current;
    if (frost::Animator* a = animator.get()) {
        a->updateMode = tree && tree->IsGameStarted() ? frost::Animator::UpdateMode::Normal
                                                      : frost::Animator::UpdateMode::UnscaledTime;
        a->speed = k;
        a->setFloat("Speed", _animationSpeed);
        a->setBool("Jump", _animationJump);
    }
}

void SantaControlScript::GroundProbe() {
    double now = Time::time();
    if (now < _nextGroundCheckTime) return;
    auto hit = scene().system<frost::PhysicsWorld>().raycast(object().position() + frost::kUp, -frost::kUp, 2.0f,
                                                             SOLID_LAYER_MASK, true);
    _groundType = GroundType::Default;
    if (hit && hit->object) {
        if (hit->object->compareTag("Wood")) _groundType = GroundType::Wood;
        else if (hit->object->compareTag("Ice")) _groundType = GroundType::Ice;
    }
    _nextGroundCheckTime = now + 0.066;
}

// Through the scene's main camera; no camera, no ray.
bool SantaControlScript::ScreenRay(Vec2 screenPosition, Vec3& origin, Vec3& direction) const {
    const frost::Camera* camera = frost::Camera::main(scene());
    if (!camera) return false;
    frost::DisplaySize size = frost::Device::screenSize();
    frost::Viewport viewport{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    frost::Ray ray = camera->screenPointToRay(screenPosition, viewport);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

// A tap on a control the menu lists as blocking does not act in the level.
bool SantaControlScript::IsPointerOverUI(Vec2 screenPosition) const {
    MenuControl* menu = MenuControl::Current();
    return menu && menu->IsPointerOverUI(screenPosition);
}

void SantaControlScript::PauseInput() {
    if (MenuControl* menu = MenuControl::Current()) menu->PauseInput();
}

// Picking.

void SantaControlScript::PointTerrain(Vec3 origin, Vec3 direction) {
    if (!CanHandleInputs() || !navMeshAgent) return;
    auto hit = scene().system<frost::PhysicsWorld>().raycast(origin, direction, PICK_DISTANCE, TERRAIN_LAYER_MASK,
                                                             true);
    if (hit) navMeshAgent->setDestination(hit->point);
}

bool SantaControlScript::PointSnowman(Vec3 origin, Vec3 direction) {
    if (CanHandleInputs()) {
        auto hit = scene().system<frost::PhysicsWorld>().raycast(origin, direction, PICK_DISTANCE,
                                                                 DEFAULT_LAYER_MASK, true);
        if (!hit || !hit->object || !hit->object->compareTag("Snowman")) return false;
        auto* snowman = hit->object->getComponent<SnowmanScript>();
        if (!snowman) return false;
        bool detected = std::any_of(_targetSnowmans.begin(), _targetSnowmans.end(),
                                    [&](const frost::Ref<SnowmanScript>& s) { return s.get() == snowman; });
        if (!detected) return false;
        _target = snowman;
        return true;
    }
    if (_canChangeXMASColors) {
        _canChangeXMASColors = false;
        TreePick(origin, direction);
    }
    return false;
}

// Outside play, one click on the tree per press changes the festive lights.
void SantaControlScript::TreePick(Vec3 origin, Vec3 direction) {
    auto hit = scene().system<frost::PhysicsWorld>().raycast(origin, direction, PICK_DISTANCE, DEFAULT_LAYER_MASK,
                                                             true);
    if (!hit || !hit->object || !hit->object->compareTag("ChristmasTree")) return;
    // Only the running level's tree: any other is a duplicate on its way out.
    LevelContext* tree = LevelContext::Current();
    if (tree && &tree->LevelObject() == hit->object) tree->SelectXMASLights(false);
}

// Detection.

void SantaControlScript::SnowmanDetected(SnowmanScript& snowman) {
    for (auto& s : _targetSnowmans)
        if (s.get() == &snowman) return;
    _targetSnowmans.emplace_back(snowman);
}

// Each physics step.

void SantaControlScript::fixedUpdate() {
    float dt = Time::deltaTime();
    TargetUpkeep();
    Bubbles(dt);
    WeaponObjects();
    _bubbleEmission = _activeGunType == WeaponType::Bubble && _bubblesActiveSince >= 0 &&
                      Time::time() - _bubblesActiveSince > BUBBLES_MIN_ACTIVE_TIME;
    setEmission(bubbleParticles, _bubbleEmission);
    AimAndFire(dt);
    PushRigWeights();
    CarriedPresent(dt);
}

void SantaControlScript::CarriedPresent(float dt) {
    PresentScript* present = _present.get();
    if (!present) return;
    frost::Object& o = present->object();
    float z = present->trigger ? 50.0f * present->trigger->size().z : 0.0f;
    o.setLocalPosition(frost::moveTowards(o.localPosition(), Vec3(0, 0, z), 400.0f * dt));
    o.setLocalRotation(frost::rotateTowards(o.localRotation(), frost::Quat(1, 0, 0, 0), 90.0f * dt));
    LevelContext* tree = LevelContext::Current();
    if (!tree) return;
    if (tree->PresentCount() > 1) {
        Vec3 d = tree->LevelObject().position() - o.position();
        if (d.x * d.x + d.z * d.z >= 4.0f) return;
    }
    _present.reset();
    tree->DropPresent(*present, true);
}

// Operations.

void SantaControlScript::InitializeGameplayModifications(const GameModificationUpgrades& m) {
    _daySpeed = m.SantaDaySpeed();
    _nightSpeed = m.SantaNightSpeed() * 0.8f;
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
            gun->range *= s.range;
            gun->shotInterval *= s.reload;
        }
    _bubblesTotalDuration = m.BubblesCapacity() * BUBBLES_DURATION;
    if (bubbleParticles)
        bubbleParticles->main.startLifetime =
            frost::MinMaxFloat::between(18.0f * m.BubblesDuration(), 21.0f * m.BubblesDuration());
}

bool SantaControlScript::DroppedPresentPickup(PresentScript& present) {
    LevelContext* tree = LevelContext::Current();
    if (_present || !tree || tree->PresentCount() <= 1) return false;
    Vec3 d = present.object().position() - tree->LevelObject().position();
    if (d.x * d.x + d.z * d.z <= 9.0f) return false;
    _present = present;
    present.object().setParent(presentBackpack ? presentBackpack.get() : &object(), true);
    VoiceLine(presentPickupAudio);
    return true;
}

void SantaControlScript::LosePresent() { _present.reset(); }

void SantaControlScript::ApplyGraphicsSettings(int level) {
    _headAimRigActive = level > 0;
    PushRigWeights();
}

void SantaControlScript::PushRigWeights() {
    frost::Animator* a = animator.get();
    if (!a) return;
    a->setRigWeight(torsoAimRig, _torsoAimWeight);
    // Low quality drops the head rig altogether.
    a->setRigWeight(headAimRig, _headAimRigActive ? _headAimWeight : 0.0f);
    a->setRigWeight(weaponAimRig, _weaponAimWeight);
    a->setRigWeight(lanternAimRig, _lanternAimWeight);
}

bool SantaControlScript::VoiceLine(const frost::Ref<frost::AudioSource>& line) {
    double now = Time::time();
    if (now < _nextPickupSFXTime) return false;
    _nextPickupSFXTime = now + pickupAudioCooldown + voDelay;
    if (line) line->playDelayed(voDelay);
    return true;
}

// Feet.

void SantaControlScript::LegStomp(Vec3 position) {
    if (!walkParticles) return;
    frost::ParticleSystem::EmitParams at;
    at.position = position;
    walkParticles->emit(at, 1);
}

SantaControlScript::StepSound SantaControlScript::StepSoundFor(int footInfo, GroundType ground) {
    switch (ground) {
        case GroundType::Wood: return StepSound::Wood;
        case GroundType::Ice: return StepSound::Ice;
        default: return footInfo < 2 ? StepSound::Walk : footInfo < 4 ? StepSound::Run : StepSound::Sprint;
    }
}

void SantaControlScript::AnimationLegStep(int footInfo) {
    const frost::Ref<frost::Object>& foot = IsLeftFoot(footInfo) ? leftFoot : rightFoot;
    LegStomp(foot ? foot->position() : object().position());
    switch (StepSoundFor(footInfo, _groundType)) {
        case StepSound::Walk: play(walkStepAudio); break;
        case StepSound::Run: play(runStepAudio); break;
        case StepSound::Sprint: play(sprintStepAudio); break;
        case StepSound::Wood: play(stepOnWoodAudio); break;
        case StepSound::Ice: play(stepOnIceAudio); break;
    }
}

}  // namespace VELKT
