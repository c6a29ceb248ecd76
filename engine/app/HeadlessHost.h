// Runs the frame loop without a window or audio device, with a fixed frame
// delta, as fast as the CPU allows: tests, benchmarks, soak runs and demos.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/scene/SceneManager.h"

#include <functional>

namespace frost {

class HeadlessHost {
  public:
    HeadlessHost(SceneManager& scenes, float frameDelta = 1.0f / 60.0f);

    FrameLoop& loop() { return loop_; }
    float frameDelta() const { return frameDelta_; }

    // One frame of the current scene, then pending scene loads step once.
    void frame();
    // Frames until `done` says so or `maxFrames` have run; returns frames run.
    uint64_t run(uint64_t maxFrames, const std::function<bool()>& done = {});
    uint64_t framesRun() const { return frames_; }
    uint64_t fixedStepsRun() const { return fixedSteps_; }

  private:
    SceneManager& scenes_;
    FrameLoop loop_;
    float frameDelta_;
    uint64_t frames_ = 0, fixedSteps_ = 0;
};

}  // namespace frost
