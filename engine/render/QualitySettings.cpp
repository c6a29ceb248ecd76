/*
 * Keeps the process-wide quality values in one function-local static. Each setter clamps its input
 * and bumps the version, even when the value stays the same, so a reader that remembers the last
 * version knows when to read again.
 */
#include "engine/render/QualitySettings.h"

namespace frost {
namespace {

struct State {
    int level = 3;
    int vSyncCount = 1;
    int targetFrameRate = -1;
    float renderScale = 1.0f;
    Vec2 bufferScale{1.0f};
    uint64_t version = 1;
};

// Built on first use, so other static initialisers can call in early. There is no lock around it.
State& state() {
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> names = {"Very Low", "Low",       "Medium",
                                                   "High",     "Very High", "Ultra"};
    return names;
}

int QualitySettings::level() {
    return state().level;
}

void QualitySettings::setLevel(int level) {
    state().level = clamp(level, 0, kLevelCount - 1);
    ++state().version;
}

int QualitySettings::vSyncCount() {
    return state().vSyncCount;
}

void QualitySettings::setVSyncCount(int count) {
    state().vSyncCount = clamp(count, 0, 4);
    ++state().version;
}

int QualitySettings::targetFrameRate() {
    return state().targetFrameRate;
}

void QualitySettings::setTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, so readers have one value to test for.
    state().targetFrameRate = fps <= 0 ? -1 : fps;
    ++state().version;
}

float QualitySettings::renderScale() {
    return state().renderScale;
}

void QualitySettings::setRenderScale(float scale) {
    state().renderScale = clamp(scale, 0.05f, 2.0f);
    ++state().version;
}

Vec2 QualitySettings::bufferScale() {
    return state().bufferScale;
}

void QualitySettings::resizeBuffers(float widthScale, float heightScale) {
    state().bufferScale = {clamp(widthScale, 0.05f, 1.0f), clamp(heightScale, 0.05f, 1.0f)};
    ++state().version;
}

uint64_t QualitySettings::version() {
    return state().version;
}

void QualitySettings::reset() {
    // The version carries on through a reset: going back to 1 could match a number a renderer
    // remembers and hide the change.
    uint64_t v = state().version;
    state() = State{};
    state().version = v + 1;
}

}  // namespace frost
