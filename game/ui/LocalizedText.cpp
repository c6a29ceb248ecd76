/*
 * Polls the selected language each frame and rewrites the label when its code differs from the one
 * last applied. Until the localization system is initialized nothing is written or noted, so
 * update() keeps trying.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/Object.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/ui/Text.h"
#include "game/shared/LocalizationHelper.h"

namespace VELKT::UI {

void LocalizedText::update() {
    const frost::LocalizationSystem& strings = frost::LocalizationSystem::main();
    if (strings.isInitialized() && strings.selectedLocale().code() != _appliedLocale) Refresh();
}

void LocalizedText::Refresh() {
    const frost::LocalizationSystem& strings = frost::LocalizationSystem::main();
    if (!strings.isInitialized()) return;
    // Noted before the lookup, so a missing label or entry is not searched for again on each
    // frame.
    _appliedLocale = strings.selectedLocale().code();
    std::optional<std::string> text;
    if (auto* label = object().getComponent<frost::Text>();
        label && LocalizationHelper::GetLocalizedString("PreloadedUI", key, text))
        label->setText(*text);
}

}  // namespace VELKT::UI
