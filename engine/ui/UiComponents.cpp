#include "engine/ui/UiComponents.h"

namespace frost {

void registerUiComponents() {
    registerComponent<RectTransform>("RectTransform");
    registerComponent<CanvasGroup>("CanvasGroup");
    registerComponent<Canvas>("Canvas");
    registerComponent<Image>("Image");
    registerComponent<Text>("Text");
    registerComponent<RectMask>("RectMask");
    registerComponent<Button>("Button");
    registerComponent<Toggle>("Toggle");
    registerComponent<Slider>("Slider");
    registerComponent<ChoiceList>("ChoiceList");
    // Scroll views move their content before layout and drawing look at it.
    registerComponent<ScrollRect>("ScrollRect");
    registerComponent<LayoutElement>("LayoutElement");
    registerComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registerComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    registerComponent<GridLayoutGroup>("GridLayoutGroup");
    registerComponent<ContentSizeFitter>("ContentSizeFitter");
    // Input reaches the controls before the game's own updates read them.
    registerComponent<EventSystem>("EventSystem", -1000);
}

}  // namespace frost
