// Makes the environment behaviours, and the engine components they drive,
// loadable from scene files.
#pragma once

namespace VELKT {

void RegisterEnvironmentComponents();

}  // namespace VELKT
