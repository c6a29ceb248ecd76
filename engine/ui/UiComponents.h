// The UI module's layout components in one include.
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace frost {

// Makes RectTransform and CanvasGroup loadable from scene files (same names).
void registerUiComponents();

}  // namespace frost
