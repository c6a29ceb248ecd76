#include "engine/ui/UiComponents.h"

namespace frost {

void registerUiComponents() {
    registerComponent<RectTransform>("RectTransform");
    registerComponent<CanvasGroup>("CanvasGroup");
}

}  // namespace frost
