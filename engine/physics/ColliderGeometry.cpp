/*
 * Walks the scene's colliders, filters out those that are not fixed solid geometry, and passes the
 * rest to the visitor as world-space triangles.
 */
#include "engine/physics/ColliderGeometry.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace frost {

namespace {

// Closed convex shapes: whatever stands inside them is filled too.
bool solidShape(const Collider& c) {
    switch (c.kind()) {
        case Collider::Kind::Box:
        case Collider::Kind::Sphere:
        case Collider::Kind::Capsule:
            return true;
        case Collider::Kind::Mesh:
            // A mesh counts as filled only when marked convex; otherwise it is just a surface.
            return static_cast<const MeshCollider&>(c).convex();
        case Collider::Kind::Terrain:
            return false;
    }
    return false;
}

}  // namespace

void colliderGeometry(const Scene& scene, const SceneGeometry::Filter& wants,
                      const SceneGeometry::Visitor& visit) {
    // One piece is reused to save allocations, so its contents last only until the visitor
    // returns; a visitor must copy what it keeps.
    GeometryPiece piece;
    for (const Collider* c : scene.findComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        const Object& o = c->object();
        // The Rigidbody search includes parents, so colliders on children of a body are left out
        // too.
        if (!wants(o, o.layer()) || o.getComponentInParent<Rigidbody>()) continue;
        piece.object = &o;
        piece.layer = o.layer();
        piece.solid = solidShape(*c);
        piece.vertices.clear();
        piece.indices.clear();
        c->appendTriangles(piece.vertices, piece.indices, Collider::Space::World);
        visit(piece);
    }
}

}  // namespace frost
