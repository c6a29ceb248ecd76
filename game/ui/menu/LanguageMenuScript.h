// The application's language state: the locale the localisation system chose
// at start-up and the one the player picked (or the settings file restored).
// Static, so it outlives scenes. As a component it is the language panel,
// which writes the settings file on closing when the language changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/localization/Locale.h"

namespace VELKT::UI::Menu {

class LanguageMenuScript : public frost::Component {
  public:
    void onEnable() override { _shouldSaveOnClose = false; }
    void onDisable() override;

    // Once the localisation system has finished initialising: remember its
    // start-up choice (only the first time) and apply the language state.
    static void Initialize();
    // The settings file's language line. Blank does nothing; a valid code becomes
    // the chosen locale and is applied when the localisation system is ready.
    static void SetLanguage(std::string_view languageCode);
    // A language button: blank goes back to the start-up choice, a valid code is
    // chosen, an invalid one changes nothing; the panel then saves on closing.
    void SetOrResetLanguage(std::string_view languageCode);
    // Selects the chosen locale when it is offered; without a choice, the
    // start-up one.
    static void SetLocalizationLanguage();
    // The chosen locale's code for the settings file; none when nothing is chosen.
    static std::optional<std::string> LocaleCode();

    bool ShouldSaveOnClose() const { return _shouldSaveOnClose; }

  private:
    static std::optional<frost::Locale> CreateLocale(std::string_view languageCode);
    static bool IsValid(const std::optional<frost::Locale>& locale);
    static bool IsAvailable(const frost::Locale& locale);
    static void Select(const frost::Locale& locale);

    static inline std::optional<frost::Locale> _defaultLocale;
    static inline std::optional<frost::Locale> _locale;
    bool _shouldSaveOnClose = false;
};

}  // namespace VELKT::UI::Menu
