// Work posted from any thread (or from inside a call that must not call back
// synchronously) and run on the main thread when the frame loop drains it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace frost {

class MainThreadQueue {
  public:
    // The process-wide queue the frame loop drains once per frame.
    static MainThreadQueue& main();

    void post(std::function<void()> fn);
    // Runs what was posted before this call; work posted while draining waits
    // for the next drain, so a callback never runs inside the call that posted it.
    size_t drain();
    size_t pending() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace frost
