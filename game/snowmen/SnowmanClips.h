// The snowman's procedural clips on its one bone, "Model" (the body): it
// rocks from side to side as it rolls, by "Movement" (0..1, as the shader's
// waddle), at the waddle's own rate, and hops when hit.
#pragma once

namespace VELKT {

struct SnowmanClips {
    static constexpr const char* ROLL = "SnowmanRoll";
    static constexpr const char* HOP = "SnowmanHop";
    static constexpr float ROLL_DEGREES = 6;      // side to side at full movement
    static constexpr float ROLL_LENGTH = 0.698f;  // seconds: the shader waddles at 9 rad/s
    static constexpr float HOP_HEIGHT = 0.3f;     // of a normal snowman; bosses scale with it
    static constexpr float HOP_LENGTH = 0.35f;

    static void Define();  // idempotent
};

}  // namespace VELKT
