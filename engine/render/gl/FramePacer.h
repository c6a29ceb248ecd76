// Frame pacing from QualitySettings: the swap interval follows the vertical
// sync count, and a target frame rate above zero waits out the rest of each
// frame's period (without vertical sync the driver would not).
#pragma once

#include <chrono>

namespace frost::gl {

class FramePacer {
  public:
    // Called once per frame before the buffers swap.
    void pace();

    int appliedSwapInterval() const { return swapInterval_; }

  private:
    int swapInterval_ = -100;  // nothing applied yet
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace frost::gl
