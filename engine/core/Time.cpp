/*
 * Keeps all timing state in one process-wide record that the static accessors read and the private
 * begin and end calls advance. beginFrame moves the game and real clocks once per frame;
 * beginFixedStep and endFixedStep bracket each fixed step. Between those two, time() and
 * deltaTime() switch to the fixed values, so the same component code works in either phase.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace frost {
namespace {

struct Clock {
    double time = 0, fixedTime = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0;
    float fixedDelta = 1.0f / 60.0f;
    float scale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
    uint64_t frames = 0, fixedSteps = 0;
    bool inFixed = false;
};

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

double Time::time() {
    return clock().inFixed ? clock().fixedTime : clock().time;
}
float Time::deltaTime() {
    return clock().inFixed ? clock().fixedDelta : clock().delta;
}
double Time::unscaledTime() {
    return clock().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDelta;
}
float Time::fixedDeltaTime() {
    return clock().fixedDelta;
}
void Time::setFixedDeltaTime(float seconds) {
    clock().fixedDelta = std::max(seconds, 1e-4f);
}
float Time::timeScale() {
    return clock().scale;
}
void Time::setTimeScale(float scale) {
    clock().scale = std::max(scale, 0.0f);
}
float Time::maximumDeltaTime() {
    return clock().maximumDelta;
}
void Time::setMaximumDeltaTime(float seconds) {
    clock().maximumDelta = std::max(seconds, 1e-4f);
}
uint64_t Time::frameCount() {
    return clock().frames;
}
uint64_t Time::fixedStepCount() {
    return clock().fixedSteps;
}
bool Time::inFixedStep() {
    return clock().inFixed;
}

// Settings go back to their defaults too, not only the clocks and counters.
void Time::reset() {
    clock() = Clock{};
}

void Time::beginFrame(float realDelta) {
    Clock& c = clock();
    realDelta = std::max(realDelta, 0.0f);
    c.unscaledDelta = realDelta;
    c.unscaledTime += realDelta;
    // The cap comes before the scale: a 1 s frame at scale 0.5 gives 1/3 * 0.5 = 1/6 s, while the
    // unscaled clock still gains the full second.
    c.delta = std::min(realDelta, c.maximumDelta) * c.scale;
    c.time += c.delta;
    ++c.frames;
}

void Time::beginFixedStep() {
    Clock& c = clock();
    c.inFixed = true;
    c.fixedTime += c.fixedDelta;
    ++c.fixedSteps;
}

void Time::endFixedStep() {
    clock().inFixed = false;
}

}  // namespace frost
