// Validates a level scene the way the game will use it: every snowman spawn
// and pickup spawn lies on the navigation mesh and reaches the tree, every
// direction marker of the coordinated waves has a spawn point within 60
// degrees, all walkable ground is one piece with the tree, no prop stands in
// the present pile or on a spawn, and no prop floats above or sinks into the
// ground beneath it.
#pragma once

#include <string>
#include <vector>

namespace frost {
class Scene;
}

namespace VELKT {

struct LevelCheckOptions {
    float groundTolerance = 0.3f;   // a prop's base may float or sink this much
    float treeClearance = 2.5f;     // the present pile's radius and a margin
    float spawnClearance = 1.0f;    // room a snowman needs to grow out of the ground
    float groundSampleSpacing = 4;  // walkable ground is sampled on this grid
};

struct LevelCheckResult {
    std::vector<std::string> problems;
    int spawns = 0, markers = 0, pickupSpawns = 0, walkableSurfaces = 0, props = 0;
    bool ok() const { return problems.empty(); }
};

// The scene must have started (its controller's start() built the navigation).
LevelCheckResult CheckLevel(frost::Scene& scene, const LevelCheckOptions& options = {});

}  // namespace VELKT
