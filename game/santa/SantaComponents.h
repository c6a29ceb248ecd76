// Makes Santa, his weapons, projectiles and areas loadable from scene files.
#pragma once

namespace VELKT {

void RegisterSantaComponents();

}  // namespace VELKT
