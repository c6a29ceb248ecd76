/*
 * Keeps the given point unchanged and takes only the rotation's up direction from the ground.
 */
#include "game/shared/DropPosition.h"

#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace VELKT {

DropPosition::DropPosition(frost::Scene& scene, frost::Vec3 p, frost::Vec3 forward,
                           frost::Vec3 /*up*/)
    : position(p) {
    // Of the 4 units, 1 is spent above the point and 3 reach below it. A miss falls back to world
    // up.
    auto hit = scene.system<frost::PhysicsWorld>().raycast(p + frost::kUp, -frost::kUp, 4.0f,
                                                           frost::Layers::TerrainMask, true);
    rotation = frost::lookRotation(forward, hit ? hit->normal : frost::kUp);
}

}  // namespace VELKT
