/*
 * Inspects a built level and returns a list of readable problems together with counts of what was
 * looked at. CheckLevel needs the level controller and a navigation mesh and stops at once without
 * either. It snaps the tree's position onto the mesh as the anchor, and spawns, pickup spawns and
 * walkable surfaces are then tested by finding a path to that anchor. Props are tested separately,
 * by raycasts against the ground and by their distance from the tree and the spawns. All checks
 * append to the same result, so one run reports many problems.
 */
#include "game/level/LevelChecker.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelManagementScript.h"

#include <cmath>
#include <cstdio>

namespace VELKT {

using frost::Vec3;

namespace {

// As far as the level moves a pickup spawn onto the mesh at scene start.
constexpr float PICKUP_SNAP_RADIUS = 4;

// Drops the height before normalizing, so dot products of two results compare compass directions
// only.
Vec3 flat(Vec3 v) {
    return frost::normalized(Vec3(v.x, 0, v.z));
}

std::string at(Vec3 p) {
    char b[64];
    // snprintf cuts off text that does not fit in the buffer, so huge coordinates are shortened
    // and never overrun it.
    std::snprintf(b, sizeof b, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return b;
}

struct Box {
    // Starts inside out, so the first point added sets both corners. A box without points stays
    // infinite.
    Vec3 min{INFINITY}, max{-INFINITY};
    void add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Overlaps the vertical cylinder of `radius` around `c`, seen from above.
    bool touchesDisc(Vec3 c, float radius) const {
        // Distance from the centre to the nearest point of the box, zero on an axis where the
        // centre lies within it. For a box with x 2 to 4 and z -1 to 1 and a disc at the origin,
        // dx is 2 and dz is 0: radius 2.5 touches, radius 2 only meets the edge and does not
        // count.
        float dx = std::max({min.x - c.x, 0.0f, c.x - max.x}),
              dz = std::max({min.z - c.z, 0.0f, c.z - max.z});
        return dx * dx + dz * dz < radius * radius;
    }
};

// Things that move, are carried or belong to the pile are no props.
bool isMoving(const frost::Object& o) {
    // The search goes up the hierarchy, so a mesh nested deep inside an animated figure is left
    // out too.
    return o.getComponentInParent<frost::NavMeshAgent>() ||
           o.getComponentInParent<frost::Rigidbody>() ||
           o.getComponentInParent<frost::Animator>() ||
           o.getComponentInParent<LevelManagementScript>();
}

// The bits of i pick the corners: 5 takes max x, min y and max z. All eight are transformed
// because a rotation can make any of them the outermost. The mesh must not be null; checkProps
// tests that first.
Box worldBox(const frost::MeshRenderer& r) {
    Box box;
    frost::MeshHandle mesh = r.mesh();
    frost::Bounds b = mesh->bounds();
    const frost::Mat4& m = r.object().localToWorld();
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                    (i & 4) ? b.max.z : b.min.z);
        box.add(Vec3(m * frost::Vec4(corner, 1.0f)));
    }
    return box;
}

// The walkable ground below a point, leaving the prop itself out.
bool groundBelow(frost::PhysicsWorld& physics, Vec3 p, const frost::Object& self, float& height) {
    // The ray runs from 30 above the point to 30 below it, so ground higher than the prop's base
    // is found as well, which the sunk test needs. On a miss the height is left unset and the
    // caller must not read it.
    std::vector<frost::RaycastHit> hits = physics.raycastAll(p + Vec3(0, 30, 0), -frost::kUp, 60.0f,
                                                             frost::Layers::TerrainMask, true);
    for (const frost::RaycastHit& h : hits) {
        bool own = false;
        // Compares the hit object and its ancestors with the prop, so a collider on one of the
        // prop's children counts as the prop itself.
        for (const frost::Object* o = h.object; o; o = o->parent()) own |= o == &self;
        if (own) continue;
        height = h.point.y;
        return true;
    }
    return false;
}

void checkProps(frost::Scene& scene, const LevelManagementScript& tree,
                const LevelCheckOptions& options, LevelCheckResult& r) {
    auto& physics = scene.system<frost::PhysicsWorld>();
    Vec3 treeAt = tree.object().position();
    for (const frost::MeshRenderer* renderer : scene.findComponents<frost::MeshRenderer>()) {
        const frost::Object& o = renderer->object();
        if (!o.activeInHierarchy() || !renderer->mesh() || isMoving(o)) continue;
        if (o.getComponent<frost::TerrainCollider>()) continue;
        ++r.props;
        Box box = worldBox(*renderer);
        // Objects on the Terrain layer are ground to walk on, so they may lie under the pile or a
        // spawn; they are still tested for floating and sinking.
        bool ground = o.layer() == frost::Layers::Terrain;
        if (!ground && box.touchesDisc(treeAt, options.treeClearance))
            r.problems.push_back("prop " + o.path() + " stands in the present pile");
        for (auto& spawn : tree.snowmanSpawns)
            if (!ground && spawn && box.touchesDisc(spawn->position(), options.spawnClearance))
                r.problems.push_back("prop " + o.path() + " stands on spawn " + spawn->path());
        // The base against the ground under its middle and its corners: floating
        // when even the highest ground is well below it, sunk when even the
        // lowest is well above it.
        // Models stand on their origin and may reach into the ground below it.
        float base = o.position().y, lowest = INFINITY, highest = -INFINITY;
        Vec3 mid((box.min.x + box.max.x) * 0.5f, base, (box.min.z + box.max.z) * 0.5f);
        // The outer probes sit at 35 % of the size from the middle, inside the box: for a prop 4
        // wide that is 1.4 to each side, where the edge is at 2.
        Vec3 inset = (box.max - box.min) * 0.35f;
        const Vec3 probes[] = {mid, mid + Vec3(-inset.x, 0, -inset.z),
                               mid + Vec3(inset.x, 0, -inset.z), mid + Vec3(-inset.x, 0, inset.z),
                               mid + Vec3(inset.x, 0, inset.z)};
        for (Vec3 p : probes) {
            float h;
            if (!groundBelow(physics, p, o, h)) continue;
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
        if (!std::isfinite(lowest)) continue;  // over the sea: nothing to stand on
        // With ground between 1.0 and 1.4 under the probes and a tolerance of 0.2, a base at 1.7
        // floats, one at 0.7 is sunk, and 0.9 to 1.5 passes. On a slope this accepts any base
        // between the lowest and highest probe.
        if (base > highest + options.groundTolerance)
            r.problems.push_back("prop " + o.path() + " floats " + at(mid) +
                                 " above the ground at " + std::to_string(highest));
        else if (base < lowest - options.groundTolerance)
            r.problems.push_back("prop " + o.path() + " is sunk " + at(mid) +
                                 " into the ground at " + std::to_string(lowest));
    }
}

// The path's end is the test: a target on the rim of the mesh (the tree's
// nearest point is) need not count as lying over a polygon.
bool reachesTree(frost::Navigation& nav, Vec3 from, Vec3 anchor, frost::NavMeshPath& path) {
    // A path that ends short of the anchor fails on the distance test. The caller supplies the
    // path object so that one can serve many queries.
    return nav.calculatePath(from, anchor, path) && !path.corners.empty() &&
           glm::distance(path.corners.back(), anchor) < 0.5f;
}

// Every patch of navigation mesh on walkable ground must lead to the tree:
// ground sampled on a grid and the top of every walkable prop.
void checkWalkable(frost::Scene& scene, frost::Navigation& nav, Vec3 anchor,
                   const LevelCheckOptions& options, LevelCheckResult& r) {
    frost::NavMeshPath path;
    for (const frost::Collider* c : scene.findComponents<frost::Collider>()) {
        const frost::Object& o = c->object();
        if (!c->enabled() || c->isTrigger() || o.layer() != frost::Layers::Terrain || isMoving(o))
            continue;
        ++r.walkableSurfaces;
        std::vector<Vec3> vertices;
        std::vector<int32_t> indices;
        c->appendTriangles(vertices, indices, frost::Collider::Space::World);
        Box box;
        for (Vec3 v : vertices) box.add(v);
        if (vertices.empty()) continue;
        auto* terrain = dynamic_cast<const frost::TerrainCollider*>(c);
        if (!terrain) {
            // A walkable prop gets a single probe, at the middle of the top of its bounds.
            Vec3 top((box.min.x + box.max.x) * 0.5f, box.max.y, (box.min.z + box.max.z) * 0.5f);
            frost::NavMeshHit hit;
            if (!nav.samplePosition(top, 0.6f, hit))
                r.problems.push_back("walkable " + o.path() + " has no navigation mesh on top " +
                                     at(top));
            else if (!reachesTree(nav, hit.position, anchor, path))
                r.problems.push_back("walkable " + o.path() + " cannot reach the tree");
            continue;
        }
        int unreachable = 0;
        Vec3 first(0.0f);
        // The spacing must be above zero or the loops never advance. Halving it makes about four
        // times as many samples, and each one on the mesh costs a path search: 100 by 100 at
        // spacing 2 is 51 times 51 points.
        for (float x = box.min.x; x <= box.max.x; x += options.groundSampleSpacing)
            for (float z = box.min.z; z <= box.max.z; z += options.groundSampleSpacing) {
                Vec3 origin = o.position();
                // heightAt takes coordinates relative to the terrain's origin and its result is
                // raised by the origin's height. For a terrain at (100, 2, 50), the point x 110, z
                // 55 asks for heightAt(10, 5) and adds 2.
                Vec3 p(x, origin.y + terrain->heightAt(x - origin.x, z - origin.z), z);
                frost::NavMeshHit hit;
                // Only where the mesh lies right here: under props and on steep or
                // drowned ground there is none.
                if (!nav.samplePosition(p, 0.5f, hit)) continue;
                // samplePosition may return a point off to the side. One more than 0.3 away on x
                // or z belongs to neighbouring mesh and says nothing about this spot.
                if (std::fabs(hit.position.x - x) > 0.3f || std::fabs(hit.position.z - z) > 0.3f)
                    continue;
                if (!reachesTree(nav, hit.position, anchor, path)) {
                    // Only the first failure keeps its position; the rest are counted, so a
                    // cut-off area gives one problem and not one per sample.
                    if (!unreachable++) first = hit.position;
                }
            }
        if (unreachable)
            r.problems.push_back("walkable " + o.path() + ": " + std::to_string(unreachable) +
                                 " patches cannot reach the tree, the first at " + at(first));
    }
}

}  // namespace

LevelCheckResult CheckLevel(frost::Scene& scene, const LevelCheckOptions& options) {
    LevelCheckResult r;
    LevelManagementScript* tree = scene.findComponent<LevelManagementScript>();
    if (!tree) {
        r.problems.push_back("no level controller");
        return r;
    }
    auto& nav = scene.system<frost::Navigation>();
    if (!nav.navMesh()) {
        r.problems.push_back("no navigation mesh");
        return r;
    }
    Vec3 treeAt = tree->object().position();
    frost::NavMeshHit anchor;
    // The tree's own position need not lie on the mesh, so paths are aimed at the nearest mesh
    // point found here.
    if (!nav.samplePosition(treeAt, LevelManagementScript::NAVMESH_SEARCH_RADIUS, anchor))
        r.problems.push_back("the tree is not near the navigation mesh");
    if (tree->snowmanSpawns.empty()) r.problems.push_back("no snowman spawn points");
    frost::NavMeshPath path;
    for (auto& spawn : tree->snowmanSpawns) {
        ++r.spawns;
        // An empty reference is counted and reported, then skipped before anything reads its
        // position.
        if (!spawn) {
            r.problems.push_back("an empty spawn point reference");
            continue;
        }
        frost::NavMeshHit hit;
        // Uses the level script's own snap radius, so the limit here follows any change to that
        // constant.
        if (!nav.samplePosition(spawn->position(), LevelManagementScript::SPAWN_SNAP_RADIUS, hit)) {
            r.problems.push_back("spawn " + spawn->path() + " is off the navigation mesh");
            continue;
        }
        // The path starts from the snapped point, not from the marker object, which may hover
        // beside the mesh.
        if (!reachesTree(nav, hit.position, anchor.position, path))
            r.problems.push_back("spawn " + spawn->path() + " cannot reach the tree");
    }
    for (auto& marker : tree->snowmanCoordinationDirections) {
        ++r.markers;
        if (!marker) {
            r.problems.push_back("an empty direction marker reference");
            continue;
        }
        Vec3 d = flat(marker->position() - treeAt);
        bool covered = false;
        // A dot product of unit vectors above 0.5 means less than 60 degrees apart, seen from the
        // tree. A spawn 45 degrees off the marker gives about 0.71 and covers it; one 70 degrees
        // off gives about 0.34 and does not.
        for (auto& spawn : tree->snowmanSpawns)
            covered |= spawn && glm::dot(flat(spawn->position() - treeAt), d) > 0.5f;
        if (!covered)
            r.problems.push_back("marker " + marker->path() +
                                 " has no spawn point within 60 degrees");
    }
    for (auto& spawn : tree->pickupSpawns) {
        ++r.pickupSpawns;
        if (!spawn) {
            r.problems.push_back("an empty pickup spawn reference");
            continue;
        }
        frost::NavMeshHit hit;
        if (!nav.samplePosition(spawn->position(), PICKUP_SNAP_RADIUS, hit))
            r.problems.push_back("pickup spawn " + spawn->path() + " is off the navigation mesh");
        else if (!reachesTree(nav, hit.position, anchor.position, path))
            r.problems.push_back("pickup spawn " + spawn->path() + " cannot reach the tree");
    }
    // Needs the anchor found above, whereas checkProps works from the tree's actual position.
    checkWalkable(scene, nav, anchor.position, options, r);
    checkProps(scene, *tree, options, r);
    return r;
}

}  // namespace VELKT
