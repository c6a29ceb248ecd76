// The physics module in one include: layers, colliders, rigid bodies, events, the world.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace frost {

// Makes BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// TerrainCollider and Rigidbody loadable from scene files (same names).
void registerPhysicsComponents();

}  // namespace frost
