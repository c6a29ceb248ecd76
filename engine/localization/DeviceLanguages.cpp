#include "engine/localization/DeviceLanguages.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace frost {
namespace {

// "de_AT.UTF-8@euro" -> "de-AT"; "C" and "POSIX" name no language.
std::string codeOfPosixLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::string code(locale);
    for (char& c : code)
        if (c == '_') c = '-';
    return code;
}

// The POSIX order for messages: LANGUAGE (a list, a GNU extension), then the first
// set one of LC_ALL, LC_MESSAGES and LANG. SDL itself reads only LANG and LANGUAGE.
std::vector<std::string> posixLanguages() {
    std::vector<std::string> codes;
    auto add = [&](std::string_view locale) {
        std::string code = codeOfPosixLocale(locale);
        if (!code.empty()) codes.push_back(std::move(code));
    };
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // As in gettext, LANGUAGE counts only while a real locale is set.
    const char* list = std::getenv("LANGUAGE");
    if (list && *list && !(locale && codeOfPosixLocale(locale).empty())) {
        std::string_view rest(list);
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    if (locale) add(locale);
    return codes;
}

}  // namespace

std::vector<std::string> deviceLanguages() {
#if !defined(__ANDROID__)
    return posixLanguages();
#else
    std::vector<std::string> codes;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return codes;
    for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
        std::string code = entry->language;
        if (entry->country != nullptr && *entry->country != '\0')
            code += std::string("-") + entry->country;
        codes.push_back(std::move(code));
    }
    SDL_free(list);
    return codes;
#endif
}

}  // namespace frost
