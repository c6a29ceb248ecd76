/*
 * Colours a label by the state of the control it belongs to. That control is searched for once per
 * activation, while its usability is read again on each update, so a label moved under another
 * control follows it only after being enabled again.
 */
#include "game/ui/hud/DayLightTextUIScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/DayLightTint.h"

namespace VELKT::UI {

void DayLightTextUIScript::reflect(frost::Fields& f) {
    f("text", text);
}

frost::Text* DayLightTextUIScript::Label() const {
    if (frost::Text* t = text.get()) return t;
    return object().getComponent<frost::Text>();
}

frost::Color DayLightTextUIScript::TargetColor() const {
    return DayLightTint::Target(_parent.get());
}

void DayLightTextUIScript::onEnable() {
    _parent = DayLightTint::FindSelectable(object());
    _currentColor = TargetColor();
    if (frost::Text* t = Label()) t->color = _currentColor;
}

void DayLightTextUIScript::update() {
    if (DayLightTint::Step(_currentColor, TargetColor()))
        if (frost::Text* t = Label()) t->color = _currentColor;
}

}  // namespace VELKT::UI
