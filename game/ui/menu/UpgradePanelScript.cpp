/*
 * Fills one shop row from an Upgrade. Refresh writes only to the widgets that are set and leaves
 * the buy button alone, as its state and click handler belong to the menu that creates the row.
 */
#include "game/ui/menu/UpgradePanelScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/localization/FormatArg.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/LocalizationHelper.h"

#include <array>

namespace VELKT::UI::Menu {

void UpgradePanelScript::reflect(frost::Fields& f) {
    f("panel", panel)("nameText", nameText)("descriptionText", descriptionText)(
        "costText", costText)("upgradeButton", upgradeButton);
}

void UpgradePanelScript::Refresh(const Upgrade& upgrade, bool isUpgraded) {
    if (panel) {
        frost::Color c = isUpgraded ? frost::Color(0.0f, 1.0f, 0.0f) : frost::Color::white();
        // Alpha is set after the colour is picked, so bought and unbought rows share the same
        // faint 0.06 opacity and differ only in hue.
        c.a = BACKGROUND_ALPHA;
        panel->color = c;
    }
    if (nameText)
        nameText->setText(LocalizationHelper::GetLocalizedString("PreloadedUI", upgrade.NameLocale,
                                                                 upgrade.NameLocale));
    if (descriptionText)
        descriptionText->setText(LocalizationHelper::GetLocalizedString(
            "PreloadedUI", upgrade.DescriptionLocale, upgrade.DescriptionLocale));
    if (costText) {
        // The raw number goes in as a format argument, so the wording around the price stays with
        // the translation.
        const std::array<frost::FormatArg, 1> args{upgrade.cost};
        costText->setText(
            LocalizationHelper::GetLocalizedStringNoFallback("PreloadedUI", "COST_COOKIES", args));
    }
}

}  // namespace VELKT::UI::Menu
