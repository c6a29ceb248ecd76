/*
 * Ties a string name to each of the eleven animal component classes, so that the engine can create
 * them by name. It keeps no state here. A new animal component needs a line of its own, and the
 * call has to come before a scene or template naming these components is loaded.
 */
#include "game/animals/AnimalComponents.h"

#include "engine/core/ComponentType.h"
#include "game/animals/AnimalHideScript.h"
#include "game/animals/AnimalPoseScript.h"
#include "game/animals/AnimalSkinColorScript.h"
#include "game/animals/AnimalWanderScript.h"
#include "game/animals/BearCircleMovementScript.h"
#include "game/animals/CatRooftopManagementScript.h"
#include "game/animals/CatRooftopMovementScirpt.h"
#include "game/animals/CatRooftopPointScript.h"
#include "game/animals/DogScript.h"
#include "game/animals/WanderingAnimalSpawnerScript.h"
#include "game/animals/WolfScript.h"

namespace VELKT {

void RegisterAnimalComponents() {
    using namespace Animals;
    frost::registerComponent<DogScript>("DogScript");
    frost::registerComponent<WolfScript>("WolfScript");
    frost::registerComponent<BearCircleMovementScript>("BearCircleMovementScript");
    frost::registerComponent<CatRooftopPointScript>("CatRooftopPointScript");
    frost::registerComponent<CatRooftopManagementScript>("CatRooftopManagementScript");
    // The key is spelled as the class is, and data that names this component has to match it
    // letter for letter.
    frost::registerComponent<CatRooftopMovementScirpt>("CatRooftopMovementScirpt");
    frost::registerComponent<WanderingAnimalSpawnerScript>("WanderingAnimalSpawnerScript");
    frost::registerComponent<AnimalHideScript>("AnimalHideScript");
    frost::registerComponent<AnimalSkinColorScript>("AnimalSkinColorScript");
    frost::registerComponent<AnimalWanderScript>("AnimalWanderScript");
    frost::registerComponent<AnimalPoseScript>("AnimalPoseScript");
}

}  // namespace VELKT
