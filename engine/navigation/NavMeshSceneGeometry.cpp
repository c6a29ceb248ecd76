#include "engine/navigation/NavMeshSceneGeometry.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace frost {

namespace {

bool solidShape(const Collider& c) {
    switch (c.kind()) {
        case Collider::Kind::Box:
        case Collider::Kind::Sphere:
        case Collider::Kind::Capsule:
            return true;
        case Collider::Kind::Mesh:
            return static_cast<const MeshCollider&>(c).convex();
        case Collider::Kind::Terrain:
            return false;
    }
    return false;
}

}  // namespace

NavMeshInput gatherNavMeshInput(const Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshInput input;
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;
    for (const Collider* c : scene.findComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        const Object& o = c->object();
        const uint32_t layer = Layers::maskOf(o.layer());
        const bool walkable = (settings.walkableLayers & layer) != 0;
        if (!walkable && !(settings.obstacleLayers & layer)) continue;
        if (o.getComponentInParent<Rigidbody>() || o.getComponentInParent<NavMeshAgent>()) continue;
        vertices.clear();
        indices.clear();
        c->appendTriangles(vertices, indices, Collider::Space::World);
        input.addTriangles(
            vertices, indices,
            walkable ? NavMeshInput::Surface::Walkable : NavMeshInput::Surface::Obstacle,
            Mat4(1.0f), solidShape(*c));
    }
    return input;
}

}  // namespace frost
