// The step length the environment behaviours animate by: the real frame
// delta while the level is paused or absent, else the game's frame delta.
#pragma once

namespace VELKT {

class LevelContext;

float EnvironmentStep(const LevelContext* tree);

}  // namespace VELKT
