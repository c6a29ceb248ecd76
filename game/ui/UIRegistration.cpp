#include "game/ui/UIRegistration.h"

#include "game/shared/LanguageStartup.h"
#include "game/ui/menu/LanguageMenuScript.h"

namespace VELKT::UI {

void RegisterUI() {
    LanguageStartup::initialize = &Menu::LanguageMenuScript::Initialize;
}

}  // namespace VELKT::UI
