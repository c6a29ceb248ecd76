#include "engine/localization/DeviceLanguages.h"

#include <SDL.h>

namespace frost {

std::vector<std::string> deviceLanguages() {
    std::vector<std::string> codes;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return codes;
    for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
        std::string code = entry->language;
        if (entry->country != nullptr && *entry->country != '\0') code += std::string("-") + entry->country;
        codes.push_back(std::move(code));
    }
    SDL_free(list);
    return codes;
}

}  // namespace frost
