/*
 * Binds each physics component type to the string scene files know it by, so changing a string
 * here breaks scenes that use it.
 */
#include "engine/physics/Physics.h"

namespace frost {

void registerPhysicsComponents() {
    registerComponent<BoxCollider>("BoxCollider");
    registerComponent<SphereCollider>("SphereCollider");
    registerComponent<CapsuleCollider>("CapsuleCollider");
    registerComponent<MeshCollider>("MeshCollider");
    registerComponent<TerrainCollider>("TerrainCollider");
    registerComponent<Rigidbody>("Rigidbody");
}

}  // namespace frost
