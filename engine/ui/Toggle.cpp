/*
 * Routes clicks and submits through setIsOn, which stores the value, syncs the check mark and then
 * runs the named callbacks before `changed`, so listeners already see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace frost {

void Toggle::setIsOn(bool on, bool notify) {
    bool changedValue = on != isOn;
    isOn = on;
    // Comes before the early return, so setting the same value still corrects a check mark that is
    // out of step.
    showCheckmark();
    if (!changedValue || !notify) return;
    UiCallbacks::invoke(onValueChanged, *this, isOn ? 1.0f : 0.0f);
    if (changed) changed(*this);
}

void Toggle::showCheckmark() {
    if (Object* c = checkmark.get(); c && c->activeSelf() != isOn) c->setActive(isOn);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn);
}

void Toggle::onSubmit() {
    if (isInteractable()) setIsOn(!isOn);
}

void Toggle::reflect(Fields& f) {
    Selectable::reflect(f);
    f("isOn", isOn)("checkmark", checkmark)("onValueChanged", onValueChanged);
}

}  // namespace frost
