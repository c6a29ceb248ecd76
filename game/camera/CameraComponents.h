// Makes the camera's behaviours, and the engine components a camera object
// carries, loadable from scene files.
#pragma once

namespace VELKT {

void RegisterCameraComponents();

}  // namespace VELKT
