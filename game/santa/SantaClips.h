// Santa's procedural clips, defined in the engine's clip library under these
// names: idle breathing, the walk/run cycle (one cycle = two steps, its
// events the foot contacts: 0 right, 1 left), the jump, and the aim rigs
// (body, head, gun arm and lantern arm by the animator's rig weights towards
// "AimYaw"/"AimPitch", degrees in Santa's own frame).
//
// Bones: "Model" (all of him), "Body", "Head", "RightArm", "LeftArm",
// "RightLeg", "LeftLeg", and the foot detectors "RightFoot", "LeftFoot".
#pragma once

namespace VELKT {

struct SantaClips {
    static constexpr const char* IDLE = "SantaIdle";
    static constexpr const char* LOCOMOTION = "SantaLocomotion";
    static constexpr const char* JUMP = "SantaJump";
    static constexpr const char* AIM = "SantaAim";
    static constexpr float JUMP_LENGTH = 0.5f;  // seconds, as long as the "Jump" flag
    static constexpr float JUMP_HEIGHT = 0.4f;
    static constexpr int RIGHT_FOOT = 0, LEFT_FOOT = 1;

    static void Define();  // idempotent
};

}  // namespace VELKT
