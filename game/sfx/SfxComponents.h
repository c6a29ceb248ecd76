// Makes the sound components loadable from scene files (same names).
#pragma once

namespace VELKT::SFX {

void RegisterSfxComponents();

}  // namespace VELKT::SFX
