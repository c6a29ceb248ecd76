// Makes the in-game overlay and its panels loadable from scene files.
#pragma once

namespace VELKT::UI {

void RegisterHudComponents();

}  // namespace VELKT::UI
