/*
 * Registers NavMeshAgent under the name by which scene files refer to it.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/navigation/NavMeshAgent.h"

namespace frost {

void registerNavigationComponents() {
    registerComponent<NavMeshAgent>("NavMeshAgent");
}

}  // namespace frost
