// The navigation of one scene: its navigation mesh, the queries callers
// ask of it, and the crowd that walks every NavMeshAgent. Get it with
// `scene.system<Navigation>()`; build the mesh once the scene is loaded.
#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"

#include <filesystem>
#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtCrowd;

namespace frost {

class NavMeshAgent;
class Scene;

class Navigation : public SceneSystem {
  public:
    struct QuerySettings {
        // How far from a path's ends (half extents) the mesh is looked for.
        Vec3 endpointExtents{1.0f, 2.0f, 1.0f};
        // An agent's destination snaps to the mesh within this distance.
        float destinationSnapDistance = 16.0f;
        int maxSearchNodes = 2048;
        int maxPathPolygons = 512;
        // Crowd capacity; a scene that walks more agents raises it before the build.
        int maxAgents = 300;
    };

    explicit Navigation(Scene& scene);
    ~Navigation() override;

    // Builds from the scene's SceneGeometry (its static colliders; see
    // NavMeshSceneGeometry.h) and installs the result. With a cache folder, a
    // build of the same geometry and settings is loaded from there, and a
    // fresh one is stored; the folder keeps the few most recently used
    // (NavMeshCacheFolder).
    bool buildFromScene(const NavMeshBuildSettings& settings,
                        const std::filesystem::path& cacheFolder = {});
    // Builds from plain triangles and installs the result.
    bool build(const NavMeshInput& input, const NavMeshBuildSettings& settings);
    // Agents are placed on the new mesh in the next update and lose their paths.
    void setNavMesh(std::shared_ptr<const NavMesh> mesh);
    const NavMesh* navMesh() const { return mesh_.get(); }
    // The last buildFromScene() read its mesh from the cache folder.
    bool navMeshFromCache() const { return fromCache_; }

    void setQuerySettings(const QuerySettings& settings);
    const QuerySettings& querySettings() const { return querySettings_; }

    // The nearest point of the mesh within `maxDistance` (straight line) of
    // `point`. False when there is none.
    bool samplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const;
    // Refills `path`. True for a complete or partial path, false (status
    // Invalid) when either end has no mesh near it.
    bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;
    // Walks the surface from `from` towards `to`: true when an edge of the
    // mesh stops it first (the hit says where); false when `to` is reached.
    // A start off the mesh counts as a hit right there.
    bool raycast(Vec3 from, Vec3 to, NavMeshHit& hit) const;

    // Moves the agents each fixed step, so they walk the same at any frame rate.
    void fixedStep(float dt) override;

  private:
    friend class NavMeshAgent;

    struct Scratch;
    // Detour allocates these itself and wants them back the same way.
    struct DetourFree {
        void operator()(dtNavMeshQuery* q) const;
        void operator()(dtCrowd* c) const;
    };

    // The crowd's obstacle-avoidance settings: in the open, and in a throng
    // (an agent with kThrong neighbours or more at the last step).
    static constexpr unsigned char kOpenAvoidance = 0, kThrongAvoidance = 1;
    static constexpr int kThrong = 2;
    static constexpr unsigned char kThrongDepth = 1;

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void recreateQueries();
    // Nearest polygon by straight-line distance within `radius`; 0 when none.
    uint64_t nearestPoly(Vec3 point, float radius, Vec3& nearest) const;
    // Nearest polygon within the endpoint extents; `over` says whether the
    // point lies above or below it rather than beside it.
    uint64_t endpointPoly(Vec3 point, Vec3& nearest, bool* over) const;
    // Fills `corners` from start to the end or, failing that, to the closest
    // reachable point, and `lastPoly` with the polygon it ends on; true when
    // the end polygon was reached.
    bool findPath(uint64_t startRef, Vec3 start, uint64_t endRef, Vec3 end,
                  std::vector<Vec3>& corners, uint64_t& lastPoly) const;
    // Corners of a crowd agent's current corridor, from where it stands.
    void corridorCorners(int crowdIndex, std::vector<Vec3>& corners) const;

    Scene& scene_;
    std::shared_ptr<const NavMesh> mesh_;
    bool fromCache_ = false;
    QuerySettings querySettings_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents; each leaves in onDisable
    std::unique_ptr<Scratch> scratch_;   // query buffers
};

}  // namespace frost
