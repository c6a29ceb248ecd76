/*
 * Steers the nav mesh agent and the animator from the state held in SantaControlScript. Awake
 * records the authored agent and particle values, which the later calls scale. Speed then sets the
 * agent's limits, Movement gives it a destination or places the marker, and Animation reads back
 * the agent's speed as its upper bound, so Speed has to run first. Travel and GroundProbe keep
 * running results that other code reads through the getters.
 */
#include "game/santa/SantaMovement.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/GestureInterpreter.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

using frost::Time;
using frost::Vec2;
using frost::Vec3;

namespace {

void setEmission(const frost::Ref<frost::ParticleSystem>& particles, bool on) {
    if (particles) particles->emission.enabled = on;
}

}  // namespace

// The recorded bases let Speed and Movement multiply from a fixed value each frame; scaling the
// live fields instead would compound. Without an agent or marker the member defaults stay. Taking
// the starting rotation keeps the first Animation call from seeing a false turn.
void SantaMovement::Awake(SantaControlScript& santa) {
    _previousRotation = santa.object().rotation();
    if (santa.moveTargetParticles)
        _defaultMoveTargetEmissionRate = santa.moveTargetParticles->emission.rateOverTime;
    if (santa.navMeshAgent) {
        _baseAcceleration = santa.navMeshAgent->acceleration;
        _baseAngularSpeed = santa.navMeshAgent->angularSpeed;
    }
}

void SantaMovement::Speed(SantaControlScript& santa, float k, bool nightAndStarted) {
    bool sprinting = santa._sprintUntilTime >= Time::time();
    if (frost::NavMeshAgent* agent = santa.navMeshAgent.get()) {
        agent->speed = k * (sprinting ? santa.sprintSpeed : santa.normalSpeed) *
                       (nightAndStarted ? _nightSpeed : _daySpeed);
        // Acceleration and turning scale with k but not with sprint or time of day: a base
        // acceleration of 8 at k = 0.5 gives 4.
        agent->acceleration = k * _baseAcceleration;
        agent->angularSpeed = k * _baseAngularSpeed;
    }
    setEmission(santa.speedParticles, sprinting);
    _isSprinting = sprinting;
}

void SantaMovement::Movement(SantaControlScript& santa, LevelContext* tree) {
    frost::NavMeshAgent* agent = santa.navMeshAgent.get();
    Vec3 position = santa.object().position();
    // With no direction input the agent keeps its current path, and this branch just looks after
    // the marker. Each failed condition leaves show false, so the marker stops emitting.
    if (frost::GestureInterpreter::isZero(santa._movementDirection)) {
        bool show = false;
        if (agent && agent->hasPath() && agent->pathStatus() != frost::NavMeshPathStatus::Invalid) {
            const auto& corners = agent->corners();
            if (!corners.empty()) {
                Vec3 last = corners.back();
                Vec3 d = last - position;
                // Compares squared lengths: the marker goes out once Santa is within one unit of
                // the path's last corner.
                if (glm::dot(d, d) > 1.0f) {
                    Vec3 to = last + Vec3(0, 0.25f, 0);
                    if (frost::ParticleSystem* marker = santa.moveTargetParticles.get()) {
                        // Measured before the marker is moved, or it would be zero. A jump of 0.5
                        // gives 4 times the default rate, one unit or more gives 8 times, and a
                        // resting marker drops back to the default.
                        float moved = glm::distance(marker->object().position(), to);
                        marker->object().setPosition(to);
                        marker->emission.rateOverTime =
                            frost::clamp(8.0f * moved, 1.0f, 8.0f) * _defaultMoveTargetEmissionRate;
                    }
                    show = santa._canEnableMoveTargetEmission && santa.CanHandleInputs();
                }
            }
        }
        setEmission(santa.moveTargetParticles, show);
        return;
    }
    Vec2 r = tree ? tree->RotateInputForCamera(santa._movementDirection) : santa._movementDirection;
    float m = glm::length(santa._movementDirection);
    // The target is set afresh from the current position, so it stays ahead while the input lasts.
    // Multiplying by m again makes small deflections gentler: with no level, full input aims 2
    // units ahead and half input 2 * 0.5 * 0.5 = 0.5.
    if (agent) agent->setDestination(position + Vec3(2.0f * r.x * m, 0.0f, 2.0f * r.y * m));
    santa._canEnableMoveTargetEmission = false;
    setEmission(santa.moveTargetParticles, false);
}

void SantaMovement::Animation(SantaControlScript& santa, LevelContext* tree, float k) {
    frost::Quat current = santa.object().rotation();
    float turn = frost::angle(_previousRotation, current);
    float agentSpeed = santa.navMeshAgent ? santa.navMeshAgent->speed : santa.normalSpeed * k;
    // Dividing by k undoes the scaling Speed applied, because the animator's own speed is set to k
    // below. The turn is added so that the value also rises when Santa rotates on the spot. k must
    // not be zero.
    _animationSpeed = frost::clamp(glm::length(santa.Velocity()) / k +
                                       turn / SantaControlScript::ANIMATION_TRANSFORM_MOVE_SPEED,
                                   0.0f, agentSpeed / k);
    _animationJump = santa._jumpUntilTime >= Time::time();
    _animatorSpeed = k;
    _previousRotation = current;
    if (frost::Animator* a = santa.animator.get()) {
        // Before the game has started the animator runs on unscaled time, so it does not depend on
        // the time scale.
        a->updateMode = tree && tree->IsGameStarted() ? frost::Animator::UpdateMode::Normal
                                                      : frost::Animator::UpdateMode::UnscaledTime;
        a->speed = k;
        a->setFloat("Speed", _animationSpeed);
        a->setBool("Jump", _animationJump);
    }
}

void SantaMovement::Travel(SantaControlScript& santa, float dt) {
    _travelledMeters += glm::length(santa.Velocity()) * dt;
}

// Every 0.066 s: what Santa stands on, for the footstep sounds.
void SantaMovement::GroundProbe(SantaControlScript& santa) {
    double now = Time::time();
    if (now < _nextGroundCheckTime) return;
    auto hit = santa.scene().system<frost::PhysicsWorld>().raycast(
        santa.object().position() + frost::kUp, -frost::kUp, 2.0f,
        SantaControlScript::SOLID_LAYER_MASK, true);
    // Reset before the tags are checked, so a miss or an untagged surface does not keep the
    // previous ground.
    _groundType = GroundType::Default;
    if (hit && hit->object) {
        if (hit->object->compareTag("Wood"))
            _groundType = GroundType::Wood;
        else if (hit->object->compareTag("Ice"))
            _groundType = GroundType::Ice;
    }
    _nextGroundCheckTime = now + 0.066;
}

}  // namespace VELKT
