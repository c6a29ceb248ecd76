#include "game/animals/AnimalWanderScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/animals/AnimalSupport.h"

namespace VELKT::Animals {

using frost::Vec3;

void AnimalWanderScript::reflect(frost::Fields& f) {
    f("navMeshAgent", navMeshAgent)("animator", animator)("wanderSpeed", wanderSpeed)(
        "wanderRadius", wanderRadius)("wanderInterval", wanderInterval);
}

void AnimalWanderScript::awake() {
    _random.seed(Cosmetic::Seed());
}

void AnimalWanderScript::start() {
    _home = object().position();
    _started = true;
    _nextGoalTime = frost::Time::time() + Cosmetic::Uniform(_random, 0.0f, wanderInterval);
}

// Its goals move snowmen aside in the crowd, so they are drawn on the fixed step.
// Back from hiding: a fresh goal at once, from wherever it stands.
void AnimalWanderScript::onEnable() {
    if (_started) _nextGoalTime = frost::Time::time();
}

void AnimalWanderScript::fixedUpdate() {
    frost::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent) return;
    agent->speed = wanderSpeed;
    double now = frost::Time::time();
    if (now >= _nextGoalTime) {
        _nextGoalTime =
            now + Cosmetic::Uniform(_random, 0.5f * wanderInterval, 1.5f * wanderInterval);
        frost::Vec2 d = Cosmetic::InsideUnitCircle(_random) * wanderRadius;
        agent->setDestination(_home + Vec3(d.x, 0, d.y));
    }
    if (frost::Animator* a = animator.get())
        a->setBool("isWalking", frost::magnitude(agent->velocity()) > 0.05f);
}

}  // namespace VELKT::Animals
