// Makes the animals' components loadable from scene and template files.
#pragma once

namespace VELKT {

void RegisterAnimalComponents();

}  // namespace VELKT
