// Process-wide graphics quality: the current level (0 lowest .. 5), the frame
// pacing asked of the host, the render scale of the active pipeline and the
// dynamic-resolution buffer scale. Survives scene loads, like the settings file
// that sets it. A renderer compares version() to notice changes.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frost {

class QualitySettings {
  public:
    static constexpr int kLevelCount = 6;

    // "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
    static const std::vector<std::string>& names();
    static int level();
    // Clamped to 0..kLevelCount-1; everything, expensive parts included,
    // applies from the next frame.
    static void setLevel(int level);

    static int vSyncCount();               // 0 off, 1 every refresh, 2 every second ...
    static void setVSyncCount(int count);  // clamped to 0..4
    static int targetFrameRate();          // -1: the platform's default
    static void setTargetFrameRate(int fps);

    static float renderScale();  // of the active pipeline, (0, 2]
    static void setRenderScale(float scale);
    // Dynamic resolution: fractions of native width and height, (0, 1].
    static Vec2 bufferScale();
    static void resizeBuffers(float widthScale, float heightScale);

    static uint64_t version();
    static void reset();  // start-up state, for tests
};

}  // namespace frost
