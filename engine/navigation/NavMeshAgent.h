// Walks its object over the scene's navigation mesh: give it a destination
// and the scene's Navigation moves it each frame (position and yaw),
// steering around other agents.
#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstdint>
#include <vector>

namespace frost {

class Navigation;

class NavMeshAgent : public Component {
  public:
    // Any of these may change every frame; the crowd picks them up.
    float speed = 3.5f;             // top speed, units per second
    float acceleration = 8.0f;      // units per second squared, also for braking
    float angularSpeed = 120.0f;    // degrees per second the object turns towards its movement
    float stoppingDistance = 0.0f;  // brakes to a stop this far before the end of its path
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;  // off: the agent leaves its object's rotation alone
    // Holds the agent where it is at once, keeping its path; clear to go on.
    bool isStopped = false;

    // Plans a path from where the agent stands. A destination off the mesh
    // snaps to the nearest mesh point; an unreachable one gives a partial path
    // to the closest reachable point. False when no path can be had (the
    // agent is off the mesh, or no mesh is near the destination).
    bool setDestination(Vec3 target);
    // The requested destination as snapped onto the mesh.
    Vec3 destination() const { return state_.destination; }
    // Where the current path ends (the destination unless partial).
    Vec3 pathEndPosition() const { return state_.pathEnd; }
    // Stays true on arrival, until resetPath() or a failed setDestination().
    bool hasPath() const { return state_.hasPath; }
    // The crowd has not yet taken the new path over.
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const {
        return state_.hasPath ? state_.status : NavMeshPathStatus::Invalid;
    }
    // Along the path from where the agent stands; infinity without a path.
    // While the crowd walks it: through the crowd's next corners, exact when
    // the end is among them, else a lower bound (a straight line on to the end).
    float remainingDistance() const;
    // Corners of the path still ahead, starting at the agent.
    const std::vector<Vec3>& corners() const;
    Vec3 velocity() const;
    // Drops the path; the agent brakes to a halt.
    void resetPath();
    // Moves the agent onto the mesh point nearest to `position`, dropping its
    // path. False (and nothing moves) when no mesh is near.
    bool warp(Vec3 position);
    bool isOnNavMesh() const { return state_.crowdIndex >= 0; }

    void reflect(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Navigation;

    // Per-run state; a clone starts without it.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }

        Navigation* navigation = nullptr;
        int crowdIndex = -1;
        bool hasPath = false;
        bool crowdStopped = false;  // the crowd holds it still for isStopped
        bool handedOver = false;    // the crowd was given the current path
        bool warned = false;        // about being off the mesh or a full crowd
        NavMeshPathStatus status = NavMeshPathStatus::Invalid;
        Vec3 requested{0.0f};  // as given to setDestination
        Vec3 destination{0.0f};
        Vec3 pathEnd{0.0f};
        uint64_t pathEndRef = 0;
        Vec3 lastWritten{0.0f};             // where the agent last put its object
        mutable std::vector<Vec3> corners;  // cached for the frame
        mutable bool cornersFresh = false;
    };

    // Called by Navigation around the crowd update.
    void place();
    bool joinCrowd(Vec3 onMesh);
    void beforeCrowdUpdate();
    void afterCrowdUpdate(float dt);
    void clearPath();

    State state_;
};

}  // namespace frost
