/*
 * Keeps one entry in the Detour crowd for each agent and copies its result back to the object.
 * setDestination plans a path on the spot, stores its end and hands that end to the crowd, which
 * then does the walking. Around the crowd update, beforeCrowdUpdate pushes script moves, isStopped
 * and settings in, and afterCrowdUpdate writes position and yaw out. Both need a valid crowdIndex.
 * lastWritten links one frame to the next by showing whether anyone else moved the object, and
 * cornersFresh says whether the cached corners still hold.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/navigation/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace frost {

namespace {

constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                    DT_CROWD_OPTIMIZE_TOPO;
constexpr float kMoved = 1e-4f;     // farther than this from where we put it: someone moved it
constexpr float kOverMesh = 0.01f;  // horizontal slack for "the destination is on the mesh"
constexpr float kTurnSpeed = 0.1f;  // slower than this the agent keeps its heading

Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

bool pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// What is left of the path by the corners the crowd already knows, a lower
// bound when the end lies beyond them; braking only needs it near the end.
float knownRemaining(const dtCrowdAgent& ag) {
    // No corners counts as arrived: beforeCrowdUpdate then sets the top speed to 0.
    if (ag.ncorners == 0) return 0;
    float d = distance(vec(ag.npos), vec(ag.cornerVerts));
    for (int i = 1; i < ag.ncorners; ++i)
        d += distance(vec(&ag.cornerVerts[(i - 1) * 3]), vec(&ag.cornerVerts[i * 3]));
    // Without the end flag the known corners stop short, so a straight line to the target is
    // added. Agent at x = 0, corners at 3 and 5, target at 9: 3 + 2 + 4 = 9. A bend in the unseen
    // part would make the true path longer.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        d += distance(vec(&ag.cornerVerts[(ag.ncorners - 1) * 3]), vec(ag.targetPos));
    return d;
}

// The crowd's view of the agent's public settings.
void applySettings(const NavMeshAgent& a, dtCrowdAgentParams& p) {
    p.radius = std::max(a.radius, 0.0f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // The floors keep thin agents aware of their surroundings: radius 0.5 gives a query range of
    // 6, but radius 0.05 would give 0.6 and is raised to 1.
    p.collisionQueryRange = std::max(p.radius * 12, 1.0f);
    p.pathOptimizationRange = std::max(p.radius * 30, 1.0f);
    p.separationWeight = 2;
    p.updateFlags = kSteering;
}

}  // namespace

void NavMeshAgent::reflect(Fields& f) {
    f("speed", speed)("acceleration", acceleration)("angularSpeed", angularSpeed);
    f("stoppingDistance", stoppingDistance)("radius", radius)("height", height);
    f("updateRotation", updateRotation);
}

void NavMeshAgent::onEnable() {
    scene().system<Navigation>().addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (state_.navigation) state_.navigation->removeAgent(*this);
    clearPath();
    // beforeCrowdUpdate acts only when isStopped and crowdStopped differ, so clearing this lets an
    // isStopped that is still set take hold again after re-enabling.
    state_.crowdStopped = false;
}

// Clears the agent's own records only; a caller that stays in the crowd must also reset or replace
// the crowd's target. `requested` survives, and beforeCrowdUpdate relies on that to plan again. An
// empty list marked fresh is right here, as there is nothing to rebuild.
void NavMeshAgent::clearPath() {
    state_.hasPath = false;
    state_.handedOver = false;
    state_.status = NavMeshPathStatus::Invalid;
    state_.corners.clear();
    state_.cornersFresh = true;
}

// Moves an agent by removing its crowd entry and adding a new one, which starts with no target and
// no hold. Needs a Navigation with a crowd, and a point already on the mesh.
bool NavMeshAgent::joinCrowd(Vec3 onMesh) {
    dtCrowd& crowd = *state_.navigation->crowd_;
    if (state_.crowdIndex >= 0) crowd.removeAgent(state_.crowdIndex);
    state_.crowdIndex = -1;
    state_.crowdStopped = false;
    dtCrowdAgentParams params{};
    applySettings(*this, params);
    params.userData = this;
    const int index = crowd.addAgent(&onMesh.x, &params);
    // A full crowd gives a negative index. The object is then not moved and the agent counts as
    // off the mesh.
    if (index < 0) {
        if (!state_.warned)
            log::warning("NavMeshAgent on \"" + object().path() + "\": the crowd is full");
        state_.warned = true;
        return false;
    }
    state_.crowdIndex = index;
    object().setPosition(onMesh);
    // Read back instead of copied from onMesh, so that rounding in the transform can't pass for a
    // script's move.
    state_.lastWritten = object().position();
    state_.cornersFresh = false;
    return true;
}

void NavMeshAgent::place() {
    Navigation* nav = state_.navigation;
    if (!nav || !nav->crowd_) return;
    Vec3 onMesh;
    if (!nav->endpointPoly(object().position(), onMesh, nullptr)) {
        if (!state_.warned)
            log::warning("NavMeshAgent on \"" + object().path() + "\": no navigation mesh near it");
        state_.warned = true;
        return;
    }
    joinCrowd(onMesh);
}

// Every mesh check comes before clearPath, so a point with no mesh near it costs the agent
// nothing. A refusal by the crowd comes later, when the path is already gone.
bool NavMeshAgent::warp(Vec3 position) {
    Navigation* nav = state_.navigation;
    Vec3 onMesh;
    if (!nav || !nav->crowd_ || !nav->endpointPoly(position, onMesh, nullptr)) return false;
    clearPath();
    return joinCrowd(onMesh);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    Navigation* nav = state_.navigation;
    if (nav && state_.crowdIndex < 0) place();
    if (!nav || state_.crowdIndex < 0) {
        clearPath();
        return false;
    }
    const dtCrowdAgent* ag = nav->crowd_->getAgent(state_.crowdIndex);
    Vec3 snapped;
    const uint64_t endRef =
        nav->nearestPoly(target, nav->querySettings().destinationSnapDistance, snapped);
    uint64_t lastPoly = 0;
    const bool reached = endRef && ag->corridor.getPathCount() > 0 &&
                         nav->findPath(ag->corridor.getFirstPoly(), vec(ag->npos), endRef, snapped,
                                       state_.corners, lastPoly);
    if (!endRef || state_.corners.empty()) {
        clearPath();
        // A held agent is on a zero-velocity request, which a reset would replace.
        if (!state_.crowdStopped) nav->crowd_->resetMoveTarget(state_.crowdIndex);
        return false;
    }
    const Vec2 offset(target.x - snapped.x, target.z - snapped.z);
    state_.requested = target;
    state_.destination = snapped;
    // The last corner, not the snapped destination: on a partial path the two differ, and the
    // crowd must be sent to a point it can reach.
    state_.pathEnd = state_.corners.back();
    state_.pathEndRef = lastPoly;
    // Only x and z count in the offset, so a target straight above its snapped point is still
    // Complete when reached. One snapped sideways by more than kOverMesh depends on
    // pathEndReaches.
    state_.status =
        (reached && glm::length(offset) <= kOverMesh) || pathEndReaches(state_.pathEnd, target)
            ? NavMeshPathStatus::Complete
            : NavMeshPathStatus::Partial;
    state_.hasPath = true;
    state_.cornersFresh = true;
    // While held, the path is only stored; beforeCrowdUpdate requests it on release.
    state_.handedOver = !state_.crowdStopped;
    if (state_.handedOver)
        nav->crowd_->requestMoveTarget(state_.crowdIndex, dtPolyRef(lastPoly), &state_.pathEnd.x);
    return true;
}

void NavMeshAgent::resetPath() {
    clearPath();
    Navigation* nav = state_.navigation;
    if (nav && state_.crowdIndex >= 0 && !state_.crowdStopped)
        nav->crowd_->resetMoveTarget(state_.crowdIndex);
}

bool NavMeshAgent::pathPending() const {
    Navigation* nav = state_.navigation;
    if (!state_.hasPath || !state_.handedOver || !nav || state_.crowdIndex < 0) return false;
    return pending(nav->crowd_->getAgent(state_.crowdIndex)->targetState);
}

const std::vector<Vec3>& NavMeshAgent::corners() const {
    if (state_.cornersFresh) return state_.corners;
    // Set before the work, so an empty result is cached too and not planned again on every call.
    state_.cornersFresh = true;
    state_.corners.clear();
    if (!state_.hasPath || state_.crowdIndex < 0) return state_.corners;
    const Navigation& nav = *state_.navigation;
    const dtCrowdAgent* ag = nav.crowd_->getAgent(state_.crowdIndex);
    if (state_.handedOver && !state_.crowdStopped && !pending(ag->targetState)) {
        nav.corridorCorners(state_.crowdIndex, state_.corners);
    } else {
        // The crowd holds no corridor to this end (held still, or not yet
        // taken over): plan from where the agent stands.
        uint64_t last = 0;
        // Aims at the stored path end, so a partial path keeps the end it was given.
        nav.findPath(ag->corridor.getFirstPoly(), vec(ag->npos), state_.pathEndRef, state_.pathEnd,
                     state_.corners, last);
    }
    return state_.corners;
}

float NavMeshAgent::remainingDistance() const {
    if (!state_.hasPath) return INFINITY;
    // While the crowd walks the path its corners tell, with no path rebuilt.
    const Navigation* nav = state_.navigation;
    if (!state_.cornersFresh && nav && state_.handedOver && !state_.crowdStopped &&
        state_.crowdIndex >= 0) {
        const dtCrowdAgent* ag = nav->crowd_->getAgent(state_.crowdIndex);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return knownRemaining(*ag);
    }
    // The first corner is the agent itself, so the legs add up to the whole way: (0,0,0), (3,0,0),
    // (3,0,4) gives 3 + 4 = 7.
    const auto& c = corners();
    float d = 0;
    for (size_t i = 1; i < c.size(); ++i) d += distance(c[i - 1], c[i]);
    return d;
}

Vec3 NavMeshAgent::velocity() const {
    Navigation* nav = state_.navigation;
    if (!nav || state_.crowdIndex < 0) return Vec3(0.0f);
    return vec(nav->crowd_->getAgent(state_.crowdIndex)->vel);
}

void NavMeshAgent::beforeCrowdUpdate() {
    Navigation& nav = *state_.navigation;
    dtCrowd& crowd = *nav.crowd_;
    // A script moved the object: carry the agent there and keep its errand,
    // or let it go when no mesh is near (it is placed again once there is).
    if (distance(object().position(), state_.lastWritten) > kMoved) {
        // Saved first because clearPath erases it.
        const bool hadPath = state_.hasPath;
        clearPath();
        Vec3 onMesh;
        if (!nav.endpointPoly(object().position(), onMesh, nullptr)) {
            crowd.removeAgent(state_.crowdIndex);
            state_.crowdIndex = -1;
            state_.crowdStopped = false;
            return;
        }
        if (!joinCrowd(onMesh)) return;
        if (hadPath) setDestination(state_.requested);
    }

    const int index = state_.crowdIndex;
    if (isStopped && !state_.crowdStopped) {
        const float zero[3] = {0, 0, 0};
        // The request alone would let the agent slow down at its acceleration; zeroing the
        // velocities as well stops it at once.
        crowd.requestMoveVelocity(index, zero);
        dtCrowdAgent* ag = crowd.getEditableAgent(index);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        state_.crowdStopped = true;
    } else if (!isStopped && state_.crowdStopped) {
        state_.crowdStopped = false;
        // The zero-velocity request took the place of the crowd's target, so the path end has to
        // be requested again.
        state_.handedOver = state_.hasPath;
        if (state_.hasPath)
            crowd.requestMoveTarget(index, dtPolyRef(state_.pathEndRef), &state_.pathEnd.x);
        else
            crowd.resetMoveTarget(index);
    }

    const dtCrowdAgent* ag = crowd.getAgent(index);
    // Starts from the current parameters so that fields not set here, such as userData, survive.
    dtCrowdAgentParams params = ag->params;
    applySettings(*this, params);
    params.obstacleAvoidanceType = ag->nneis >= Navigation::kThrong ? Navigation::kThrongAvoidance
                                                                    : Navigation::kOpenAvoidance;
    if (state_.crowdStopped) {
        // Held still: no dodging, which would make it drift.
        params.updateFlags = 0;
        params.maxSpeed = 0;
    } else if (state_.hasPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
               params.maxAcceleration > 0) {
        // Brake so that it comes to rest at the stopping distance.
        const float left = knownRemaining(*ag) - std::max(stoppingDistance, 0.0f);
        // With the steering flags off, separation can't push a resting agent around.
        if (left <= 0) {
            params.updateFlags = 0;
            params.maxSpeed = 0;
        } else {
            // From v² = 2ad: at acceleration 8 with 0.25 left the cap is 2, and with 1 left it is
            // 4, above the default speed of 3.5. Since the distance may be a lower bound, braking
            // can start early but not late.
            params.maxSpeed =
                std::min(params.maxSpeed, std::sqrt(2 * params.maxAcceleration * left));
        }
    }
    crowd.updateAgentParameters(index, &params);
}

void NavMeshAgent::afterCrowdUpdate(float dt) {
    const dtCrowdAgent* ag = state_.navigation->crowd_->getAgent(state_.crowdIndex);
    Object& o = object();
    state_.cornersFresh = false;
    Vec3 v = vec(ag->vel);
    v.y = 0;
    // The direction of a near-zero velocity is mostly noise and would make the object twitch.
    if (!updateRotation || glm::length(v) < kTurnSpeed) {
        o.setPosition(vec(ag->npos));
    } else {
        // One transform change for both: each walks the object's children.
        const Vec3 f = o.forward();
        // Yaw 0 faces +z and 90 faces +x, hence x before z.
        const float current = stableAtan2(f.x, f.z) * kRad2Deg;
        const float wanted = stableAtan2(v.x, v.z) * kRad2Deg;
        // At 120 degrees per second and dt 0.1 the object turns at most 12 degrees.
        const float yaw = moveTowardsAngle(current, wanted, std::max(angularSpeed, 0.0f) * dt);
        o.setPositionAndRotation(vec(ag->npos), angleAxis(yaw, kUp));
    }
    // Must follow the write above, or the next beforeCrowdUpdate would take the agent's own step
    // for a script's move and rejoin the crowd.
    state_.lastWritten = o.position();
}

}  // namespace frost
