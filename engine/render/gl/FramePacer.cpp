#include "engine/render/gl/FramePacer.h"

#include "engine/render/QualitySettings.h"

#include <SDL.h>

#include <thread>

namespace frost::gl {

void FramePacer::pace() {
    int interval = QualitySettings::vSyncCount();
    if (interval != swapInterval_) {
        // Some drivers refuse intervals above 1; fall back to every refresh.
        if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1) SDL_GL_SetSwapInterval(1);
        swapInterval_ = interval;
    }
    int fps = QualitySettings::targetFrameRate();
    auto now = std::chrono::steady_clock::now();
    if (fps <= 0) {
        next_ = {};
        return;
    }
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    // After a long stall start afresh instead of rushing to catch up.
    if (next_ == std::chrono::steady_clock::time_point{} || now - next_ > period * 4) next_ = now;
    if (next_ > now) std::this_thread::sleep_until(next_);
    next_ += period;
}

}  // namespace frost::gl
