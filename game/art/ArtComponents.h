// Makes the procedural art's components loadable from scene files and tells
// the renderer the game's materials.
#pragma once

namespace VELKT {

void RegisterArtComponents();

}  // namespace VELKT
