// One frame: input, fixed steps from an accumulator on the scaled clock, update,
// routines, late update, render, deferred destruction. Hosts (window,
// headless) call frame() with the real time that passed.
#pragma once

#include <functional>

namespace frost {

class Scene;

class FrameLoop {
  public:
    // Beyond this many fixed steps in one frame the rest is dropped, so a slow
    // frame cannot grow into ever slower ones.
    int maxFixedStepsPerFrame = 8;

    std::function<void()> onInput;   // before anything else in the frame
    std::function<void()> onRender;  // after late update, before destruction

    void frame(Scene& scene, float realDelta);
    int lastFixedSteps() const { return lastFixedSteps_; }
    // Forget banked time (after a scene load).
    void resetAccumulator() { accumulator_ = 0; }

  private:
    double accumulator_ = 0;
    int lastFixedSteps_ = 0;
};

}  // namespace frost
