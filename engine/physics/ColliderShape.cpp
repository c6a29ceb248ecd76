/*
 * Builds the Bullet shape for one physics entry from its collider's settings and its object's
 * scale. The entry owns the shape and also the arrays that Bullet reads in place, so release order
 * matters. Primitives and hulls are built with the scale applied, while a triangle mesh keeps an
 * unscaled BVH that can outlive a change of scale. Failures are reported through warnOnce(),
 * except for meshes and terrains that simply have no data yet.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>

namespace frost::detail {

namespace {

const char* kindName(Collider::Kind k) {
    switch (k) {
        case Collider::Kind::Box:
            return "BoxCollider";
        case Collider::Kind::Sphere:
            return "SphereCollider";
        case Collider::Kind::Capsule:
            return "CapsuleCollider";
        case Collider::Kind::Mesh:
            return "MeshCollider";
        case Collider::Kind::Terrain:
            return "TerrainCollider";
    }
    return "Collider";
}

}  // namespace

// Remembers just the latest text, so repeated rebuilds with the same problem log once, while a
// different message in between lets the first one appear again.
void warnOnce(PhysicsEntry& e, const std::string& what) {
    if (e.lastWarning == what) return;
    e.lastWarning = what;
    log::warning(std::string(kindName(e.collider->kind())) + " on " + e.object->path() + ": " +
                 what);
}

// Returns false when no shape can be made. True does not imply that e.shape is set: an unscaled
// triangle mesh leaves it null and the caller must use e.baseShape.
bool buildShape(PhysicsEntry& e) {
    Collider& c = *e.collider;
    // Mirroring makes no difference to the primitives, so they use the absolute scale. The mesh
    // cases below use the signed e.scale and so keep a mirrored mesh mirrored.
    Vec3 s = glm::abs(e.scale);
    e.shapeOrigin = Vec3(0.0f);
    // Released first because the old shape may refer to the BVH or the height data that is
    // replaced further down.
    e.shape.reset();
    e.edgeInfo.reset();
    switch (c.kind()) {
        case Collider::Kind::Box: {
            // Bullet wants half extents: size 2 at scale 3 gives 3. The floor keeps a flat or
            // zero-sized box from having no thickness.
            Vec3 h =
                glm::max(glm::abs(static_cast<BoxCollider&>(c).size()) * s * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(h));
            // Bullet's usual margin of 0.04 is too large for thin boxes, so it is capped at a
            // tenth of the smallest half extent: 0.1 gives a margin of 0.01.
            box->setMargin(std::min(btScalar(0.04), btScalar(0.1f * std::min({h.x, h.y, h.z}))));
            e.shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere: {
            float r =
                std::abs(static_cast<SphereCollider&>(c).radius()) * std::max({s.x, s.y, s.z});
            e.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            break;
        }
        case Collider::Kind::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            int axis = int(cap.direction());
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::abs(cap.radius()) * across, 1e-4f);
            // Bullet's capsule height excludes the caps. For a y capsule of radius 0.5 and height
            // 2 at scale (2, 1, 3), r is 1.5, the height 2 is raised to 3, and the cylinder is 0
            // long.
            float h = std::max(std::abs(cap.height()) * s[axis], 2.0f * r);
            float cylinder = h - 2.0f * r;
            if (axis == 0)
                e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case Collider::Kind::Mesh: {
            auto& mesh = static_cast<MeshCollider&>(c);
            const auto& v = mesh.vertices();
            const auto& idx = mesh.indices();
            if (v.empty()) return false;  // not set up yet: no body, nothing to say
            if (mesh.convex()) {
                if (v.size() < 4) {
                    warnOnce(e, "a convex mesh needs at least 4 vertices");
                    return false;
                }
                auto hull = std::make_unique<btConvexHullShape>();
                // The scale is baked into the points. Passing false puts off the bounds, which are
                // then computed once below rather than after each point.
                for (Vec3 p : v) hull->addPoint(toBt(p * e.scale), false);
                hull->recalcLocalAabb();
                hull->setMargin(btScalar(0.004));
                // A hull needs no BVH. The base shape goes before the mesh interface it points to,
                // and its absence forces a fresh build if the mesh stops being convex.
                e.baseShape.reset();
                e.meshInterface.reset();
                e.shape = std::move(hull);
                break;
            }
            // Building a BVH is costly, so a change of scale alone reuses it. When it is rebuilt,
            // the shape and its interface go before the arrays they read.
            if (e.geometryDirty || !e.baseShape) {
                e.baseShape.reset();
                e.meshInterface.reset();
                e.vertexData.clear();
                e.indexData.clear();
                auto n = int32_t(v.size());
                for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                    int32_t a = idx[t], b = idx[t + 1], d = idx[t + 2];
                    if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                    e.indexData.insert(e.indexData.end(), {a, b, d});
                }
                if (e.indexData.empty()) {
                    warnOnce(e, "mesh without valid triangles");
                    return false;
                }
                for (Vec3 p : v) e.vertexData.insert(e.vertexData.end(), {p.x, p.y, p.z});
                // Bullet keeps pointers into indexData and vertexData instead of copying them, so
                // neither may be resized while this interface is alive. Vertices stay unscaled
                // here because the wrapper below applies the scale.
                e.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                    int(e.indexData.size() / 3), e.indexData.data(), int(3 * sizeof(int)),
                    int(v.size()), e.vertexData.data(), int(3 * sizeof(float)));
                e.baseShape = std::make_unique<btBvhTriangleMeshShape>(e.meshInterface.get(), true);
            }
            auto* bvh = static_cast<btBvhTriangleMeshShape*>(e.baseShape.get());
            e.edgeInfo = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(bvh, e.edgeInfo.get());
            if (nearlyEqual(e.scale, Vec3(1.0f))) {
                // The body uses the BVH itself; keep ownership in baseShape.
                e.shape.reset();
            } else {
                e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh, toBt(e.scale));
            }
            break;
        }
        case Collider::Kind::Terrain: {
            auto& t = static_cast<TerrainCollider&>(c);
            int rx = t.resolutionX(), rz = t.resolutionZ();
            if (t.heights().empty()) return false;  // not set up yet
            if (rx < 2 || rz < 2 || t.heights().size() != size_t(rx) * size_t(rz) ||
                !(t.size().x > 0) || !(t.size().y > 0)) {
                warnOnce(e, "no valid height field");
                return false;
            }
            // Bullet reads the heights in place too, so the entry keeps its own copy, which a
            // later setHeights() on the collider cannot pull away.
            e.heightData = t.heights();
            auto [lo, hi] = std::minmax_element(e.heightData.begin(), e.heightData.end());
            float minH = *lo, maxH = *hi;
            e.fieldX = rx;
            e.fieldZ = rz;
            e.fieldMin = minH;
            e.fieldMax = maxH;
            // The 1 makes y the up axis.
            auto field = std::make_unique<btHeightfieldTerrainShape>(rx, rz, e.heightData.data(),
                                                                     minH, maxH, 1, false);
            // Bullet spaces samples one unit apart, so scaling supplies the real spacing: size 100
            // with 51 samples gives 2 before the object's scale.
            float sx = t.size().x / float(rx - 1), sz = t.size().y / float(rz - 1);
            field->setLocalScaling(btVector3(sx * s.x, s.y, sz * s.z));
            field->buildAccelerator();
            e.edgeInfo = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(field.get(), e.edgeInfo.get());
            // Bullet centres a height field on its bounds, while the collider's origin is the
            // corner sample. Size 100 by 60 with heights from 0 to 10 gives (50, 5, 30), without
            // the object's scale.
            e.shapeOrigin = Vec3(t.size().x * 0.5f, (minH + maxH) * 0.5f, t.size().y * 0.5f);
            e.shape = std::move(field);
            break;
        }
    }
    // Reached only on success, so a failed build leaves the flag as it was.
    e.geometryDirty = false;
    return true;
}

}  // namespace frost::detail
