/*
 * Registers the two procedural components under the string names by which scene files refer to
 * them, then the game's materials.
 */
#include "game/art/ArtComponents.h"

#include "engine/core/ComponentType.h"
#include "game/art/GameMaterials.h"
#include "game/art/ProceduralModel.h"
#include "game/art/ProceduralTerrain.h"

namespace VELKT {

void RegisterArtComponents() {
    frost::registerComponent<ProceduralTerrain>("ProceduralTerrain");
    frost::registerComponent<ProceduralModel>("ProceduralModel");
    RegisterGameMaterials();
}

}  // namespace VELKT
