#include "game/art/ArtComponents.h"

#include "engine/core/ComponentType.h"
#include "game/art/ProceduralTerrain.h"

namespace VELKT {

void RegisterArtComponents() { frost::registerComponent<ProceduralTerrain>("ProceduralTerrain"); }

}  // namespace VELKT
