#include "engine/ui/Button.h"

namespace frost {

void Button::press() {
    if (!isInteractable()) return;
    UiCallbacks::invoke(onClick, *this, 0.0f);
    if (clicked) clicked(*this);
}

void Button::reflect(Fields& f) {
    Selectable::reflect(f);
    f("onClick", onClick);
}

}  // namespace frost
