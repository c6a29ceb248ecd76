#include "engine/core/FrameLoop.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace frost {

void FrameLoop::frame(Scene& scene, float realDelta) {
    Time::beginFrame(realDelta);
    MainThreadQueue::main().drain();
    if (onInput) onInput();

    scene.runStarts();
    accumulator_ += Time::deltaTime();
    lastFixedSteps_ = 0;
    const double tolerance = 1e-7;  // 1/60 added sixty times must still make sixty steps
    while (accumulator_ + tolerance >= Time::fixedDeltaTime()) {
        if (lastFixedSteps_ == maxFixedStepsPerFrame) {
            accumulator_ = 0;
            break;
        }
        float dt = Time::fixedDeltaTime();
        Time::beginFixedStep();
        scene.runStarts();
        scene.runFixedUpdate(dt);
        accumulator_ -= dt;
        ++lastFixedSteps_;
        // Between two steps of one frame as between frames: what a step destroyed
        // is gone before the next, so a slower frame rate plays the same steps.
        if (accumulator_ + tolerance >= Time::fixedDeltaTime() &&
            lastFixedSteps_ < maxFixedStepsPerFrame)
            scene.endFrame();
        Time::endFixedStep();
    }
    if (accumulator_ < 0) accumulator_ = 0;

    scene.runStarts();
    scene.runUpdate(Time::deltaTime());
    scene.runRoutines();
    scene.runLateUpdate();
    if (onRender) onRender();
    scene.endFrame();
}

}  // namespace frost
