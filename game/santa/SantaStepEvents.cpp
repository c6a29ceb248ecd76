/*
 * Turns Santa's speed into footstep calls: each frame adds the distance covered, as a share of one
 * stride, to a phase, and a full phase reports one step.
 */
#include "game/santa/SantaStepEvents.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT::SFX {

void SantaStepEvents::reflect(frost::Fields& f) {
    f("santa", santa)("strideLength", strideLength)("runSpeed", runSpeed)("minSpeed", minSpeed);
}

int SantaStepEvents::FootInfo(float speed, bool sprinting, bool left, float runSpeed) {
    int gait = sprinting ? 2 : speed >= runSpeed ? 1 : 0;
    return gait * 2 + (left ? 1 : 0);
}

void SantaStepEvents::update() {
    SantaControlScript* s = santa.get();
    if (!s || !s->navMeshAgent) return;
    float speed = glm::length(s->navMeshAgent->velocity());
    if (speed < minSpeed) {
        _phase = 0.5f;  // the first step after standing comes soon
        return;
    }
    // Longer strides when running: the step rate grows slower than the speed.
    float stride = strideLength * (1.0f + 0.15f * std::max(0.0f, speed - runSpeed));
    // At speed 4.5 with the default fields the stride is 0.85 * (1 + 0.15 * 2) = 1.105, so the
    // phase gains about 4.07 a second.
    _phase += frost::Time::deltaTime() * speed / stride;
    if (_phase < 1) return;
    // Subtracting 1 instead of clearing keeps the overshoot: 1.1 leaves 0.1 towards the next step.
    _phase -= 1;
    _left = !_left;
    s->AnimationLegStep(FootInfo(speed, s->IsSprinting(), _left, runSpeed));
}

}  // namespace VELKT::SFX
