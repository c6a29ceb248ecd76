#include "game/ui/UIRegistration.h"

#include "game/shared/LanguageStartup.h"
#include "game/ui/hud/HudComponents.h"
#include "game/ui/menu/LanguageMenuScript.h"
#include "game/ui/menu/MenuComponents.h"

namespace VELKT::UI {

void RegisterUI() {
    LanguageStartup::initialize = &Menu::LanguageMenuScript::Initialize;
    RegisterHudComponents();         // every level scene carries the overlay
    Menu::RegisterMenuComponents();  // and the menu
}

}  // namespace VELKT::UI
