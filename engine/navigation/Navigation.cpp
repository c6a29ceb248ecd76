/*
 * Owns one scene's installed mesh together with the Detour query and crowd objects that point into
 * it. Building or loading ends in setNavMesh(), which drops the old query and crowd, swaps the
 * mesh and creates new ones. Point queries first snap their input to a polygon, then run Detour on
 * the shared scratch buffers and copy the results out. Agents register here, and fixedStep() puts
 * them into the crowd, advances it and lets them read the outcome.
 */
#include "engine/navigation/Navigation.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshCacheFolder.h"
#include "engine/navigation/NavMeshSceneGeometry.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdio>

namespace frost {

// Working memory shared by the const queries, so two of them must not run at once on the same
// Navigation. Each call overwrites what the last one left.
struct Navigation::Scratch {
    dtQueryFilter filter;  // every polygon, any area
    std::vector<dtPolyRef> polys;
    std::vector<float> verts;
    std::vector<unsigned char> flags;
};

namespace {

// Relies on x, y and z lying next to each other as floats, the layout Detour reads.
const float* raw(const Vec3& v) {
    return &v.x;
}
Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Keeps the polygon whose closest point is nearest to a centre.
class NearestPolyQuery : public dtPolyQuery {
  public:
    NearestPolyQuery(const dtNavMeshQuery& query, Vec3 center) : query_(query), center_(center) {}
    // Detour may deliver the polygons in several batches, so the best one so far is kept in the
    // members between calls. Distances are compared squared, which gives the same order without a
    // root.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], raw(center_), closest, nullptr)))
                continue;
            const float d = dtVdistSqr(closest, raw(center_));
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                best = refs[i];
                nearest = vec(closest);
            }
        }
    }
    dtPolyRef best = 0;
    Vec3 nearest{0.0f};
    float bestDistanceSqr = INFINITY;

  private:
    const dtNavMeshQuery& query_;
    Vec3 center_;
};

}  // namespace

// The deleters are defined here, where Detour's headers are included; the class header just
// forward-declares its types.
void Navigation::DetourFree::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}
void Navigation::DetourFree::operator()(dtCrowd* c) const {
    dtFreeCrowd(c);
}

Navigation::Navigation(Scene& scene) : scene_(scene), scratch_(std::make_unique<Scratch>()) {}

Navigation::~Navigation() {
    // Agents outliving the system (scene teardown) must not call back.
    for (NavMeshAgent* a : agents_) {
        a->state_.navigation = nullptr;
        a->state_.crowdIndex = -1;
    }
}

bool Navigation::buildFromScene(const NavMeshBuildSettings& settings,
                                const std::filesystem::path& cacheFolder) {
    const NavMeshInput input = gatherNavMeshInput(scene_, settings);
    fromCache_ = false;
    if (cacheFolder.empty()) return build(input, settings);

    // The key covers both geometry and settings, so a change in either asks for a different file.
    const uint64_t key = NavMesh::cacheKey(input, settings);
    const NavMeshCacheFolder cache(cacheFolder);
    const std::filesystem::path file = cache.fileFor(key);
    if (std::shared_ptr<const NavMesh> cached = NavMesh::load(file, key, settings)) {
        setNavMesh(std::move(cached));
        fromCache_ = true;
        cache.touchAndPrune(file);
        return true;
    }
    // Reached when nothing usable was loaded. A failed build returns before anything is written to
    // the cache.
    if (!build(input, settings)) return false;
    std::error_code ec;
    // The error is not looked at, because the save below decides whether caching worked. The new
    // mesh is installed by then, so a failed save still returns true.
    std::filesystem::create_directories(cacheFolder, ec);
    if (mesh_->save(file, key))
        cache.touchAndPrune(file);
    else
        log::warning("Navigation: could not cache the mesh in " + file.string());
    return true;
}

bool Navigation::build(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
    std::string error;
    std::shared_ptr<const NavMesh> mesh = NavMesh::build(input, settings, &error);
    // Returning before setNavMesh() leaves the previous mesh, its queries and the agents' paths as
    // they were.
    if (!mesh) {
        log::error("Navigation mesh build failed: " + error);
        return false;
    }
    setNavMesh(std::move(mesh));
    return true;
}

void Navigation::setNavMesh(std::shared_ptr<const NavMesh> mesh) {
    for (NavMeshAgent* a : agents_) {
        a->clearPath();
        // Crowd indices mean nothing once the crowd is gone; -1 makes fixedStep() place the agent
        // again.
        a->state_.crowdIndex = -1;
        a->state_.crowdStopped = false;
    }
    // The crowd and the query hold pointers into the Detour mesh, so both go before mesh_ may
    // release it.
    crowd_.reset();
    query_.reset();
    mesh_ = std::move(mesh);
    recreateQueries();
}

void Navigation::setQuerySettings(const QuerySettings& settings) {
    querySettings_ = settings;
    // Detour refuses to set up a query with more than 65535 nodes. A request for 100000 becomes
    // 65535, and one for 4 becomes 16.
    querySettings_.maxSearchNodes = std::clamp(settings.maxSearchNodes, 16, 65535);
    querySettings_.maxPathPolygons = std::max(settings.maxPathPolygons, 2);
    querySettings_.maxAgents = std::max(settings.maxAgents, 1);
    // The new limits take effect when the query and crowd are created, so the same mesh is
    // installed again; agents lose their paths as with a new one.
    if (mesh_) setNavMesh(mesh_);
}

void Navigation::recreateQueries() {
    // The three buffers are sized together because polys.size() is passed to Detour as the
    // capacity of each. A corner takes three floats, so 512 polygons need 1536 in verts.
    scratch_->polys.resize(querySettings_.maxPathPolygons);
    scratch_->verts.resize(querySettings_.maxPathPolygons * 3);
    scratch_->flags.resize(querySettings_.maxPathPolygons);
    if (!mesh_) return;
    query_.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(query_->init(&mesh_->detour(), querySettings_.maxSearchNodes))) {
        log::error("Navigation: could not set up mesh queries");
        // A null query_ is what the query methods test for. No crowd is created in this case,
        // while a crowd that fails further down leaves the queries working.
        query_.reset();
        return;
    }
    crowd_.reset(dtAllocCrowd());
    // The largest agent radius the crowd is set up for: a mesh carved for 0.5 gives 1, one carved
    // for 0.8 gives 1.6.
    const float maxRadius = std::max(1.0f, 2.0f * mesh_->settings().agentRadius);
    if (!crowd_->init(querySettings_.maxAgents, maxRadius, &mesh_->detour())) {
        log::error("Navigation: could not set up the crowd");
        crowd_.reset();
        return;
    }
    // Three refinement rounds instead of five: dodging looks the same and a
    // crowd update costs about a sixth less.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(kOpenAvoidance, &avoidance);
    // Each sample is tested against every neighbour: in a throng fewer samples
    // keep an agent's cost near what it is in the open.
    avoidance.adaptiveDepth = kThrongDepth;
    crowd_->setObstacleAvoidanceParams(kThrongAvoidance, &avoidance);
}

uint64_t Navigation::nearestPoly(Vec3 point, float radius, Vec3& nearest) const {
    // Written as a negation so that a NaN radius is turned away as well.
    if (!query_ || !(radius >= 0)) return 0;
    NearestPolyQuery collect(*query_, point);
    const Vec3 extents(radius);
    query_->queryPolygons(raw(point), raw(extents), &scratch_->filter, &collect);
    // Detour searched a box, whose corners lie further out than the radius: with radius 2, a point
    // off by 2 on each axis has squared distance 12, above 4, and is refused.
    if (!collect.best || collect.bestDistanceSqr > radius * radius) return 0;
    nearest = collect.nearest;
    return collect.best;
}

uint64_t Navigation::endpointPoly(Vec3 point, Vec3& nearest, bool* over) const {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    float closest[3];
    bool isOver = false;
    query_->findNearestPoly(raw(point), raw(querySettings_.endpointExtents), &scratch_->filter,
                            &ref, closest, &isOver);
    // Detour reports success even when it finds nothing, so the zero reference is the test. `over`
    // is left untouched then, and callers have to initialise it.
    if (!ref) return 0;
    nearest = vec(closest);
    // A point on a polygon's rim (as samplePosition returns them) counts as
    // over it: Detour's test leaves such points out by rounding.
    const float dx = nearest.x - point.x, dz = nearest.z - point.z;
    // The limit is on the squared distance, so it stands for 0.001 units, the same as
    // kPathReachTolerance.
    if (over) *over = isOver || dx * dx + dz * dz < 1e-6f;
    return ref;
}

// Does not check query_ or the references: callers need valid ones, as a nonzero result of
// endpointPoly() gives. It works in two stages, first the chain of polygons, then the straight
// line pulled through it.
bool Navigation::findPath(uint64_t startRef, Vec3 start, uint64_t endRef, Vec3 end,
                          std::vector<Vec3>& corners, uint64_t& lastPoly) const {
    corners.clear();
    lastPoly = 0;
    Scratch& s = *scratch_;
    int count = 0;
    const dtStatus status =
        query_->findPath(dtPolyRef(startRef), dtPolyRef(endRef), raw(start), raw(end), &s.filter,
                         s.polys.data(), &count, static_cast<int>(s.polys.size()));
    if (dtStatusFailed(status) || count == 0) return false;
    lastPoly = s.polys[count - 1];
    // A search that cannot get to the end still succeeds with a chain towards it, so the last
    // polygon tells the two apart. A chain cut short by the buffer counts as not reached too.
    const bool reached = s.polys[count - 1] == dtPolyRef(endRef);
    Vec3 target = end;
    if (!reached) {
        // Closest reachable point: on the last polygon the search got to.
        float closest[3];
        query_->closestPointOnPoly(s.polys[count - 1], raw(end), closest, nullptr);
        target = vec(closest);
    }
    int ncorners = 0;
    query_->findStraightPath(raw(start), raw(target), s.polys.data(), count, s.verts.data(),
                             s.flags.data(), nullptr, &ncorners, static_cast<int>(s.polys.size()));
    for (int i = 0; i < ncorners; ++i) corners.push_back(vec(&s.verts[i * 3]));
    return reached;
}

// crowdIndex has to be a slot the crowd handed out, since the agent is used without a check. The
// line is pulled again through the whole corridor because a crowd agent stores just its next few
// corners.
void Navigation::corridorCorners(int crowdIndex, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!crowd_ || !query_) return;
    const dtCrowdAgent* ag = crowd_->getAgent(crowdIndex);
    const dtPathCorridor& corridor = ag->corridor;
    if (corridor.getPathCount() == 0) return;
    Scratch& s = *scratch_;
    int ncorners = 0;
    query_->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                             corridor.getPathCount(), s.verts.data(), s.flags.data(), nullptr,
                             &ncorners, static_cast<int>(s.polys.size()));
    for (int i = 0; i < ncorners; ++i) corners.push_back(vec(&s.verts[i * 3]));
}

// The normal is plain up whatever the slope of the polygon, and the distance is measured in a
// straight line from the query point.
bool Navigation::samplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    Vec3 nearest;
    if (!nearestPoly(point, maxDistance, nearest)) return false;
    hit.position = nearest;
    hit.normal = kUp;
    hit.distance = distance(point, nearest);
    hit.hit = true;
    return true;
}

bool Navigation::calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const {
    path.clear();
    Vec3 start, end;
    bool endOver = false;
    const uint64_t startRef = endpointPoly(from, start, nullptr);
    const uint64_t endRef = startRef ? endpointPoly(to, end, &endOver) : 0;
    if (!startRef || !endRef) return false;
    uint64_t lastPoly = 0;
    const bool reached = findPath(startRef, start, endRef, end, path.corners, lastPoly);
    if (path.corners.empty()) return false;
    // Reaching the end polygon is not enough, as the target may lie beside it. A target 0.5 units
    // off the rim snaps to the mesh, but the last corner stays 0.5 away and the path is Partial.
    path.status = (reached && endOver) || pathEndReaches(path.corners.back(), to)
                      ? NavMeshPathStatus::Complete
                      : NavMeshPathStatus::Partial;
    return true;
}

bool Navigation::raycast(Vec3 from, Vec3 to, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    Vec3 start;
    const uint64_t startRef = endpointPoly(from, start, nullptr);
    if (!startRef) {
        hit.position = from;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    Scratch& s = *scratch_;
    float t = 0;
    float normal[3] = {0, 0, 0};
    int count = 0;
    query_->raycast(dtPolyRef(startRef), raw(start), raw(to), &s.filter, &t, normal, s.polys.data(),
                    &count, static_cast<int>(s.polys.size()));
    if (t > 1.0f) return false;  // FLT_MAX: got through
    // t is the fraction of the way from the snapped start, not from `from`: t = 0.25 on an 8-unit
    // ray stops after 2 units.
    Vec3 p = start + (to - start) * t;
    // Detour casts in the xz plane, so the interpolated height can be off the ground. The last
    // polygon crossed supplies the real one; if that fails, the interpolated height stays.
    if (count > 0) {
        float h = p.y;
        if (dtStatusSucceed(query_->getPolyHeight(s.polys[count - 1], raw(p), &h))) p.y = h;
    }
    hit.position = p;
    hit.normal = vec(normal);
    hit.distance = distance(start, p);
    hit.hit = true;
    return true;
}

void Navigation::addAgent(NavMeshAgent& agent) {
    agent.state_.navigation = this;
    // -1 means not in the crowd. It is set before place(), and if that does not succeed
    // fixedStep() tries again.
    agent.state_.crowdIndex = -1;
    agents_.push_back(&agent);
    agent.place();
}

void Navigation::removeAgent(NavMeshAgent& agent) {
    // The slot is given back first, while the index is still known.
    if (crowd_ && agent.state_.crowdIndex >= 0) crowd_->removeAgent(agent.state_.crowdIndex);
    agent.state_.crowdIndex = -1;
    agent.state_.navigation = nullptr;
    std::erase(agents_, &agent);
}

void Navigation::fixedStep(float dt) {
    if (!crowd_) return;
    for (NavMeshAgent* a : agents_) {
        // Agents without a slot, new or left over from a mesh change, are tried again at each
        // step, and one placed here takes part in this same update.
        if (a->state_.crowdIndex < 0) a->place();
        if (a->state_.crowdIndex >= 0) a->beforeCrowdUpdate();
    }
    // A zero step still places and prepares agents but moves nobody.
    if (dt <= 0) return;
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->state_.crowdIndex >= 0) a->afterCrowdUpdate(dt);
}

}  // namespace frost
