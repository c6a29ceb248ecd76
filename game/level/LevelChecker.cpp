#include "game/level/LevelChecker.h"

#include "engine/core/Scene.h"
#include "engine/navigation/Navigation.h"
#include "game/level/LevelManagementScript.h"

namespace VELKT {

using frost::Vec3;

static Vec3 flat(Vec3 v) { return frost::normalized(Vec3(v.x, 0, v.z)); }

LevelCheckResult CheckLevel(frost::Scene& scene) {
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
    if (!nav.samplePosition(treeAt, LevelManagementScript::NAVMESH_SEARCH_RADIUS, anchor))
        r.problems.push_back("the tree is not near the navigation mesh");
    if (tree->snowmanSpawns.empty()) r.problems.push_back("no snowman spawn points");
    frost::NavMeshPath path;
    for (auto& spawn : tree->snowmanSpawns) {
        ++r.spawns;
        if (!spawn) {
            r.problems.push_back("an empty spawn point reference");
            continue;
        }
        frost::NavMeshHit hit;
        if (!nav.samplePosition(spawn->position(), LevelManagementScript::SPAWN_SNAP_RADIUS, hit)) {
            r.problems.push_back("spawn " + spawn->path() + " is off the navigation mesh");
            continue;
        }
        if (!nav.calculatePath(hit.position, anchor.position, path) || path.status != frost::NavMeshPathStatus::Complete)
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
        for (auto& spawn : tree->snowmanSpawns)
            covered |= spawn && glm::dot(flat(spawn->position() - treeAt), d) > 0.5f;
        if (!covered) r.problems.push_back("marker " + marker->path() + " has no spawn point within 60 degrees");
    }
    return r;
}

}  // namespace VELKT
