// How Santa's legs keep pace with his speed: the stride (metres per step)
// grows from a walk to a run, the step rate follows from it, and the swing of
// the legs is just wide enough that a planted foot does not slide.
#pragma once

namespace VELKT {

struct SantaGait {
    static constexpr float LEG_LENGTH = 0.54f;  // hip to sole
    static constexpr float WALK_STRIDE = 0.7f;  // metres per step at a walk
    static constexpr float RUN_SPEED = 2.5f;    // from here on a step is a run step
    static constexpr float MIN_SPEED = 0.3f;    // below it Santa stands
    static constexpr float WALK_LIFT = 0.13f;   // how high a swinging foot comes up
    static constexpr float RUN_LIFT = 0.18f;

    static float Stride(float speed);
    static float StepsPerSecond(float speed);  // 0 while he stands
    // Share of a step the foot is on the ground: all of it at a walk, less
    // running (the rest is flight).
    static float Contact(float speed);
    // Amplitude of the thigh swing in degrees: the planted foot sweeps the
    // contact share of the stride.
    static float LegSwingDegrees(float speed);
    static float Lift(float speed);
    // The AnimationLegStep code: 0/1 walk right/left, 2/3 run, 4/5 sprint.
    static int FootInfo(float speed, bool sprinting, bool left);
};

}  // namespace VELKT
