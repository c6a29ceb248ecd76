/*
 * Shows one weapon's ammunition by comparing its count with the last one displayed and rewriting
 * the text only on a difference. Colour and scale ease toward their resting values at the base
 * panel's Rate(), and the fade is decided anew on each update. The weapon must be assigned before
 * OnStart, which builds the text key from its type.
 */
#include "game/ui/hud/AmmoUIPanelScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/santa/WeaponScript.h"
#include "game/shared/LocalizationHelper.h"

namespace VELKT::UI {

void AmmoUIPanelScript::reflect(frost::Fields& f) {
    PickupUIPanelBase::reflect(f);
    f("ammoText", ammoText)("activeScale", activeScale)("weapon", weapon);
}

void AmmoUIPanelScript::OnStart() {
    PickupUIPanelBase::OnStart();
    // The key is the weapon type's name with "_AMMO" appended; it is built once, so a weapon
    // assigned later would leave it empty.
    if (WeaponScript* w = weapon.get())
        _localizationKey = std::string(WeaponTypeName(w->type)) + "_AMMO";
    if (frost::Text* text = ammoText.get())
        if (auto* rect = text->object().getComponent<frost::RectTransform>()) _textRect = *rect;
}

void AmmoUIPanelScript::OnUpdate() {
    PickupUIPanelBase::OnUpdate();
    WeaponScript* w = weapon.get();
    frost::Text* text = ammoText.get();
    if (!w || !text) {
        // The weapon went with its scene: nothing left to count.
        FadeOut();
        return;
    }
    float r = Rate();
    // Blending comes before the comparison, so a flash set below shows at full strength for this
    // frame and starts to fade on the next.
    text->color = frost::lerp(text->color, baseTextColor, r);
    int ammo = w->Ammo();
    if (_ammoOnUI != ammo) {
        text->color = ammo > _ammoOnUI ? increaseTextColor : decreaseTextColor;
        _ammoOnUI = ammo;
        _localizationParameters[0] = frost::FormatArg(ammo);
        if (LocalizationHelper::GetLocalizedStringParamsOptimized(
                _enumsLocalization, _localizationKey, _localized, _localizationParameters))
            text->text = *_localized;
    }
    bool held = w->object().activeSelf();
    const char* font = held ? "uiBold" : "ui";
    if (text->font != font) text->font = font;
    if (frost::RectTransform* rect = _textRect.get()) {
        frost::Object& o = rect->object();
        float target = held ? activeScale : 1.0f;
        frost::Vec3 scale = frost::moveTowards(o.localScale(), frost::Vec3(target), r);
        // The scale is written only while it still moves, so a panel at rest leaves its transform
        // alone.
        if (scale != o.localScale()) o.setLocalScale(scale);
    }
    if (w->OutOfAmmo())
        FadeOut();
    else
        CancelFadeOut();
}

}  // namespace VELKT::UI
