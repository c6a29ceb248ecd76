/*
 * Two static locales hold the language state: a fallback taken from the localisation system and an
 * explicit choice that wins over it. Both setters change the choice first and then hand over to
 * SetLocalizationLanguage, which decides what gets selected. A choice may arrive before the system
 * is initialised; it is then only stored, and Initialize applies it later. Exceptions from parsing
 * or selecting a locale are logged and swallowed here, so callers see no failure.
 */
#include "game/ui/menu/LanguageMenuScript.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/localization/Whitespace.h"
#include "game/ui/menu/MenuScript.h"

namespace VELKT::UI::Menu {
namespace {

frost::LocalizationSystem& Localization() {
    return frost::LocalizationSystem::main();
}

}  // namespace

void LanguageMenuScript::Initialize() {
    // Taken only while no valid fallback exists; a repeated call would otherwise record the
    // player's own choice as the start-up language.
    if (!IsValid(_defaultLocale)) _defaultLocale = Localization().selectedLocale();
    SetLocalizationLanguage();
}

void LanguageMenuScript::SetLanguage(std::string_view languageCode) {
    if (frost::isBlank(languageCode)) return;
    std::optional<frost::Locale> locale = CreateLocale(languageCode);
    if (!IsValid(locale)) return;
    _locale = std::move(locale);
    if (Localization().isInitialized()) SetLocalizationLanguage();
}

void LanguageMenuScript::onDisable() {
    if (!_shouldSaveOnClose) return;
    // Cleared before saving, so closing the panel again without a new press writes nothing.
    _shouldSaveOnClose = false;
    MenuScript::SaveSettingsFile();
}

void LanguageMenuScript::SetOrResetLanguage(std::string_view languageCode) {
    if (frost::isBlank(languageCode)) {
        _locale.reset();
    } else {
        std::optional<frost::Locale> locale = CreateLocale(languageCode);
        if (IsValid(locale)) _locale = std::move(locale);
    }
    if (Localization().isInitialized()) SetLocalizationLanguage();
    // Set even when the code was blank or rejected, so a press of a language button leads to one
    // save on closing.
    _shouldSaveOnClose = true;
}

void LanguageMenuScript::SetLocalizationLanguage() {
    if (IsValid(_locale)) {
        // A chosen language the game does not offer keeps whatever is selected.
        if (IsAvailable(*_locale)) Select(*_locale);
    } else if (IsValid(_defaultLocale) && IsAvailable(*_defaultLocale)) {
        Select(*_defaultLocale);
    }
}

std::optional<std::string> LanguageMenuScript::LocaleCode() {
    if (IsValid(_locale)) return _locale->code();
    return std::nullopt;
}

std::optional<frost::Locale> LanguageMenuScript::CreateLocale(std::string_view languageCode) {
    try {
        return frost::Locale::fromCode(languageCode);
    } catch (const std::exception& e) {
        frost::log::error("Failed to parse Locale from LanguageCode: " +
                          frost::printableText(languageCode) + ", " + e.what());
        return std::nullopt;
    }
}

// Covers both an empty optional and a locale object that reports itself as invalid.
bool LanguageMenuScript::IsValid(const std::optional<frost::Locale>& locale) {
    return locale && locale->isValid();
}

bool LanguageMenuScript::IsAvailable(const frost::Locale& locale) {
    const auto& available = Localization().availableLocales();
    return std::find(available.begin(), available.end(), locale) != available.end();
}

void LanguageMenuScript::Select(const frost::Locale& locale) {
    try {
        Localization().selectLocale(locale);
    } catch (const std::exception& e) {
        frost::log::error("Failed to set Localization Language: " + locale.name() + ", " +
                          e.what());
    }
}

}  // namespace VELKT::UI::Menu
