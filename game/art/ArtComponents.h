// Makes the procedural art's components loadable from scene files.
#pragma once

namespace VELKT {

void RegisterArtComponents();

}  // namespace VELKT
