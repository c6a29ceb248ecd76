// A procedural clip: a function that poses bones at a time in the clip, read
// with the animator's parameters, plus the events that fire as its time
// passes them. Clips are shared by name through AnimationClipLibrary; an
// animator state plays the clip it names.
#pragma once

#include "engine/animation/Pose.h"

#include <functional>
#include <vector>

namespace frost {

class Animator;

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    int value = 0;      // what the receiver is told
};

class AnimationClip {
  public:
    using Sampler = std::function<void(const Animator& animator, float time, Pose& pose)>;

    AnimationClip() = default;
    AnimationClip(float length, bool loop, Sampler sampler,
                  std::vector<AnimationEvent> events = {});

    float length = 1.0f;  // seconds; a looping clip repeats after it
    bool loop = true;
    std::vector<AnimationEvent> events;

    // Adds the clip's offsets at `time` (wrapped or held at the end) to pose.
    void sample(const Animator& animator, float time, Pose& pose) const;
    // Calls `fire` for every event between the clip times `from` (exclusive)
    // and `to` (inclusive), once per pass, in the order they are passed.
    void eventsBetween(float from, float to,
                       const std::function<void(const AnimationEvent&)>& fire) const;
    // The clip's own time at state time t.
    float localTime(float t) const;

  private:
    Sampler sampler_;
};

}  // namespace frost
