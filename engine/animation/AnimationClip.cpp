/*
 * Turns an animator state's running time into poses and events. Sampling wraps or clamps that time
 * through localTime, while eventsBetween works on the unwrapped times, so a step across the loop
 * point loses no event.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace frost {

AnimationClip::AnimationClip(float length, bool loop, Sampler sampler,
                             std::vector<AnimationEvent> events)
    : length(length), loop(loop), events(std::move(events)), sampler_(std::move(sampler)) {}

float AnimationClip::localTime(float t) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(t, 0.0f, length);
    // fmod keeps the sign of t, so a negative time needs the length added: with length 2, t = -0.5
    // gives -0.5 and then 1.5.
    float wrapped = std::fmod(t, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

void AnimationClip::sample(const Animator& animator, float time, Pose& pose) const {
    if (sampler_) sampler_(animator, localTime(time), pose);
}

void AnimationClip::eventsBetween(float from, float to,
                                  const std::function<void(const AnimationEvent&)>& fire) const {
    if (to <= from || events.empty() || length <= 0.0f) return;
    if (!loop) {
        for (const AnimationEvent& e : events)
            if (e.time > from && e.time <= to) fire(e);
        return;
    }
    // Whole passes first: a long frame may cross an event more than once.
    double first = std::floor(static_cast<double>(from) / length);
    double last = std::floor(static_cast<double>(to) / length);
    // With length 2 and an event at 0.5, a step from 1.9 to 4.6 visits passes 0 to 2 and fires at
    // 2.5 and 4.5.
    for (double pass = first; pass <= last; ++pass) {
        double base = pass * length;
        for (const AnimationEvent& e : events) {
            double at = base + e.time;
            if (at > from && at <= to) fire(e);
        }
    }
}

}  // namespace frost
