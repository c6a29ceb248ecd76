/*
 * Keeps a chosen locale code; blank text or "-" leaves the earlier choice as it was.
 */
#include "game/ui/menu/SettingsValues.h"

#include "game/persistence/TextSplit.h"

namespace VELKT::UI::Menu {

void SettingsValues::SetLanguage(const std::string& languageCode) {
    if (TextSplit::IsNullOrWhiteSpace(languageCode) || languageCode == "-") return;
    localeCode = languageCode;
}

}  // namespace VELKT::UI::Menu
