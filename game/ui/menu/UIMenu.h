// One panel of the menu as the scene wires it: the group that fades and locks
// it (its object is the panel object), the fitter that sizes it in the
// portrait layout, and the controls in the order they take keyboard and pad
// focus. Entry 0 is focused when the panel opens.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace VELKT::UI::Menu {

struct UIMenu {
    frost::Ref<frost::CanvasGroup> canvasGroup;
    frost::Ref<frost::ContentSizeFitter> fitter;
    std::vector<frost::Ref<frost::Selectable>> focusOrder;

    void reflect(frost::Fields& f) {
        f("canvasGroup", canvasGroup)("fitter", fitter)("focusOrder", focusOrder);
    }
};

}  // namespace VELKT::UI::Menu
