// Fades and locks a whole UI subtree: alpha multiplies down the hierarchy,
// interactable and blocksRaycasts must hold on every group above. A group
// with ignoreParentGroups starts the chain afresh; disabled groups do not count.
#pragma once

#include "engine/core/Component.h"

namespace frost {

class Object;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the element on `object` gets from every group above it (its own included).
    static float effectiveAlpha(const Object& object);
    static bool effectiveInteractable(const Object& object);
    static bool effectiveBlocksRaycasts(const Object& object);

    void reflect(Fields& f) override;
};

}  // namespace frost
