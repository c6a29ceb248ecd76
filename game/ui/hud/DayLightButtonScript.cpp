/*
 * Blends one colour toward the daylight target and copies it to the button's image, icon, text and
 * handles. Activation takes the target at once and connects the click sound; deactivation
 * disconnects it. Since `alpha` is part of the target, a change made to it from outside reaches
 * the elements through the same blend in update().
 */
#include "game/ui/hud/DayLightButtonScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shared/LevelContext.h"
#include "game/ui/menu/MenuScript.h"

namespace VELKT::UI {

namespace {

void PlayThroughMenu(Menu::UISFXType sound) {
    if (!LevelContext::Current()) return;
    if (Menu::MenuScript* menu = Menu::MenuScript::Instance()) menu->PlayUISFX(sound);
}

}  // namespace

void DayLightButtonScript::reflect(frost::Fields& f) {
    f("button", button)("icon", icon)("text", text)("handle", handle)(
        "handleWithAlpha", handleWithAlpha)("alpha", alpha)("handleAlpha", handleAlpha)("uiSFX",
                                                                                        uiSFX);
}

frost::Selectable* DayLightButtonScript::Control() const {
    return DayLightTint::ControlOr(button.get(), object());
}

frost::Color DayLightButtonScript::TargetColor() const {
    return DayLightTint::TargetWithAlpha(Control(), alpha);
}

void DayLightButtonScript::OnButtonClick() {
    PlayThroughMenu(uiSFX);
}

void DayLightButtonScript::onEnable() {
    _currentColor = TargetColor();
    Apply();
    auto* clickable = dynamic_cast<frost::Button*>(Control());
    // The cast gives null for a missing control or a selectable that is not a button, and then no
    // sound is connected. The sound is read here, so a later change of uiSFX reaches the listener
    // only after the next activation.
    if (clickable && uiSFX != Menu::UISFXType::Nothing) {
        // By value: the click may hide this button before its listeners run.
        Menu::UISFXType sound = uiSFX;
        _clickConnection = clickable->connect([sound](frost::Button&) { PlayThroughMenu(sound); });
        // Remembered apart from `button`, so that onDisable() disconnects from the button that was
        // really connected even if `button` has been reassigned since.
        _connectedTo = *clickable;
    }
}

void DayLightButtonScript::onDisable() {
    if (frost::Button* clickable = _connectedTo.get()) clickable->disconnect(_clickConnection);
    _connectedTo = {};
    _clickConnection = 0;
}

void DayLightButtonScript::update() {
    if (DayLightTint::Step(_currentColor, TargetColor())) Apply();
}

void DayLightButtonScript::Apply() {
    if (frost::Selectable* control = Control())
        if (auto* own = control->object().getComponent<frost::Image>()) own->color = _currentColor;
    if (frost::Image* i = icon.get()) i->color = _currentColor;
    if (frost::Text* t = text.get()) t->color = _currentColor;
    if (frost::Image* h = handle.get()) h->color = _currentColor;
    if (frost::Image* h = handleWithAlpha.get()) {
        frost::Color c = _currentColor;
        // The translucent handle scales the set opacity instead of the blended one: with alpha 1
        // and handleAlpha 0.25 it gets 0.25, whatever _currentColor.a is during a blend.
        c.a = alpha * handleAlpha;
        h->color = c;
    }
}

}  // namespace VELKT::UI
