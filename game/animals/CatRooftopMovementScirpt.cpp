/*
 * Walks and jumps a cat between linked rooftop points. update is in one of three states: without
 * _nextPoint the cat sits until _nextMovementTime and then chooses a link; with it, a
 * _jumpStartTime of zero or more means a jump and a negative one a walk. Both movements end in
 * Arrive, which returns the cat to sitting. Times are unscaled, so cats keep moving when the game
 * clock is slowed or stopped. _lerpedPosition tracks the walk's straight line, apart from the
 * cat's place on the roof.
 */
#include "game/animals/CatRooftopMovementScirpt.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/animals/AnimalSupport.h"
#include "game/animals/CatRooftopPointScript.h"

#include <vector>

namespace VELKT::Animals {

using frost::Vec3;

void CatRooftopMovementScirpt::reflect(frost::Fields& f) {
    f("animator", animator)("movementInterval", movementInterval)("movementSpeed", movementSpeed)(
        "jumpSpeed", jumpSpeed)("turnBackChance", turnBackChance)("startPoint", startPoint);
}

void CatRooftopMovementScirpt::start() {
    _currentPoint = startPoint;
    _lerpedPosition = object().position();
    _nextMovementTime =
        frost::Time::unscaledTime() + Cosmetic::Uniform(0.5f * movementInterval, movementInterval);
    SetAnimatorClock(animator.get(), false);
}

CatRooftopPointScript* CatRooftopMovementScirpt::ChooseNext(const CatRooftopPointScript& current,
                                                            const CatRooftopPointScript* previous,
                                                            float turnBackChance) {
    const auto& links = current.neighbours;
    if (links.empty()) return nullptr;
    // A dead end leads back whatever turnBackChance says.
    if (links.size() == 1) return links[0].point.get();
    // Drawing until a neighbour is accepted is the same as drawing among the
    // acceptable ones, and ends even when every link leads back.
    bool mayTurnBack = Cosmetic::Value() <= turnBackChance;
    std::vector<CatRooftopPointScript*> choices;
    for (const RooftopNeighbourPoint& n : links)
        if (mayTurnBack || n.point.get() != previous) choices.push_back(n.point.get());
    if (choices.empty())
        for (const RooftopNeighbourPoint& n : links) choices.push_back(n.point.get());
    return choices[static_cast<size_t>(Cosmetic::Range(0, static_cast<int>(choices.size())))];
}

void CatRooftopMovementScirpt::TurnTowards(Vec3 direction, float dt) {
    // Height is dropped so the cat stays upright; a purely vertical direction leaves the heading
    // as it is.
    direction = frost::normalized(Vec3(direction.x, 0, direction.z));
    if (direction == Vec3(0.0f)) return;
    Vec3 forward = frost::rotateTowards(object().forward(), direction,
                                        movementSpeed * ROTATION_MULTIPLIER * dt, 0.0f);
    forward = frost::normalized(Vec3(forward.x, 0, forward.z));
    if (forward != Vec3(0.0f)) object().setRotation(frost::lookRotation(forward));
}

void CatRooftopMovementScirpt::Arrive(double now) {
    // The order matters: _previousPoint needs the old _currentPoint before that is replaced.
    _previousPoint = _currentPoint;
    _currentPoint = _nextPoint;
    _nextPoint.reset();
    _nextMovementTime = now + Cosmetic::Uniform(0.5f * movementInterval, movementInterval);
}

void CatRooftopMovementScirpt::update() {
    frost::Animator* a = animator.get();
    double now = frost::Time::unscaledTime();
    float dt = frost::Time::unscaledDeltaTime();
    CatRooftopPointScript* current = _currentPoint.get();
    if (!current) return;

    CatRooftopPointScript* next = _nextPoint.get();
    if (!next) {
        if (a) {
            a->setBool("isSitting", true);
            a->setBool("isWalking", false);
            a->setBool("isRunning", false);
        }
        TurnTowards(current->object().forward(), dt);
        if (now < _nextMovementTime) return;
        CatRooftopPointScript* choice = ChooseNext(*current, _previousPoint.get(), turnBackChance);
        // A null choice leaves the movement time as it is, so the cat tries again next frame.
        if (!choice) return;
        if (current->neighbours.size() > 1) _lerpedPosition = current->RoofPosition();
        _nextPoint = choice;
        const RooftopNeighbourPoint* link = current->LinkTo(choice);
        _jumpStartTime = link && link->jump ? now : -1;
        return;
    }

    if (_jumpStartTime >= 0) {
        if (a) {
            a->setBool("isSitting", false);
            a->setBool("isWalking", false);
            a->setBool("isRunning", true);
        }
        // jumpSpeed divides the elapsed time, so it acts as the jump's length in seconds: at 2,
        // half a second gives p = 0.25.
        float p = frost::clamp01(static_cast<float>((now - _jumpStartTime) / jumpSpeed));
        object().setPosition(frost::slerp(current->RoofPosition(), next->RoofPosition(), p));
        TurnTowards(next->RoofPosition() - _lerpedPosition, dt);
        if (p >= 1.0f) {
            _lerpedPosition = next->RoofPosition();
            Arrive(now);
        }
        return;
    }

    if (a) {
        a->setBool("isSitting", false);
        a->setBool("isWalking", true);
        a->setBool("isRunning", false);
    }
    Vec3 target = next->object().position();
    if (_lerpedPosition != target) {
        // Taken between the two roofs rather than from the cat, so the heading does not become
        // unsteady close to the target.
        Vec3 direction = frost::normalized(next->RoofPosition() - current->RoofPosition());
        if (direction == Vec3(0.0f)) direction = next->object().forward();
        _lerpedPosition = frost::moveTowards(_lerpedPosition, target, movementSpeed * dt);
        TurnTowards(direction, dt);
        Vec3 roof = CatRooftopPointScript::ProbeRoof(scene(), _lerpedPosition + frost::kUp);
        // Limits the cat to twice the walking speed, which turns a step in the roof into a short
        // glide instead of a snap.
        object().setPosition(
            frost::moveTowards(object().position(), roof, 2.0f * movementSpeed * dt));
        // On the step that reaches the target it falls through, settles on the roof and arrives in
        // the same frame.
        if (_lerpedPosition != target) return;
    }
    object().setPosition(CatRooftopPointScript::ProbeRoof(scene(), _lerpedPosition + frost::kUp));
    Arrive(now);
}

}  // namespace VELKT::Animals
