// Validates a level scene the way the game will use it: every snowman spawn
// lies on the navigation mesh and reaches the tree, and every direction marker
// of the coordinated waves has a spawn point within 60 degrees.
#pragma once

#include <string>
#include <vector>

namespace frost {
class Scene;
}

namespace VELKT {

struct LevelCheckResult {
    std::vector<std::string> problems;
    int spawns = 0, markers = 0;
    bool ok() const { return problems.empty(); }
};

// The scene must have started (its controller's start() built the navigation).
LevelCheckResult CheckLevel(frost::Scene& scene);

}  // namespace VELKT
