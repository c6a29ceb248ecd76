// The two clocks. Game clock: scaled time since start, process-wide, survives
// scene loads. Real clock: unscaled. Inside a fixed step, time() and
// deltaTime() read the fixed clock and the fixed delta, as engines do.
#pragma once

#include <cstdint>

namespace frost {

class Time {
  public:
    static double time();          // game clock in seconds
    static float deltaTime();      // scaled frame delta (fixed delta inside a fixed step)
    static double unscaledTime();  // real clock
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);  // 1/60 by default; 1/30 on slow devices
    static float timeScale();
    static void setTimeScale(float scale);  // clamped at 0 from below
    static float maximumDeltaTime();        // a long frame counts as at most this
    static void setMaximumDeltaTime(float seconds);
    static uint64_t frameCount();
    static uint64_t fixedStepCount();
    static bool inFixedStep();

    // Back to the start-up state (tests, new processes of the headless runner).
    static void reset();

  private:
    friend class FrameLoop;
    static void beginFrame(float realDelta);
    static void beginFixedStep();
    static void endFixedStep();
};

}  // namespace frost
