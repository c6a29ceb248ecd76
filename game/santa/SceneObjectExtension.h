// Switches a scene object on or off only when its state differs, so objects
// whose visibility is driven every frame never ask the engine for a change
// that is already right (and never rerun their enable callbacks).
#pragma once

namespace frost {
class Object;
}

namespace VELKT {

class SceneObjectExtension {
  public:
    SceneObjectExtension() = delete;

    // Compares with the active-in-hierarchy state; returns `active`.
    static bool SetActiveWithCheck(frost::Object& sceneObject, bool active);
    static void ActivateIfDeactivated(frost::Object& sceneObject);
    static void DeactivateIfActivated(frost::Object& sceneObject);
};

}  // namespace VELKT
