// Makes the level's behaviours loadable from scene and template files.
#pragma once

namespace VELKT {

void RegisterLevelComponents();

}  // namespace VELKT
