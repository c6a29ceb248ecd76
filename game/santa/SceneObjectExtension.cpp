/*
 * Guards setActive calls by first reading whether the object is active in the hierarchy.
 */
#include "game/santa/SceneObjectExtension.h"

#include "engine/core/Object.h"

namespace VELKT {

bool SceneObjectExtension::SetActiveWithCheck(frost::Object& sceneObject, bool active) {
    if (sceneObject.activeInHierarchy() != active) sceneObject.setActive(active);
    return active;
}

void SceneObjectExtension::ActivateIfDeactivated(frost::Object& sceneObject) {
    if (!sceneObject.activeInHierarchy()) sceneObject.setActive(true);
}

void SceneObjectExtension::DeactivateIfActivated(frost::Object& sceneObject) {
    // An object switched off through its parent already reads as inactive, so its own flag is left
    // alone.
    if (sceneObject.activeInHierarchy()) sceneObject.setActive(false);
}

}  // namespace VELKT
