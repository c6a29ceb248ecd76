// The only reader of translated text in the game. A lookup succeeds only with
// a non-blank text that does not contain its own key, so a raw key or a notice
// naming it never reaches the player; each caller decides what to show instead.
// Tables: "PreloadedUI" (menus and HUD) and "Enums" (texts named after enum values).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/localization/FormatArg.h"

namespace VELKT::UI {

class LocalizationHelper {
  public:
    LocalizationHelper() = delete;

    // The text when the lookup succeeds, else `fallback` unchanged.
    static std::string GetLocalizedString(std::string_view table, std::string_view key,
                                          std::string_view fallback);
    // Direct lookup without arguments; `localized` is none when there is no text.
    static bool GetLocalizedString(std::string_view table, std::string_view key,
                                   std::optional<std::string>& localized);
    // The formatted text when the lookup succeeds, else the empty string.
    static std::string GetLocalizedStringNoFallback(std::string_view table, std::string_view key,
                                                    std::span<const frost::FormatArg> args);
    // Formatted lookup with {0}, {1}… taken from `args`. A malformed entry is
    // logged as "Localization failed: …" and gives false with `localized` none.
    static bool GetLocalizedString(std::string_view table, std::string_view key,
                                   std::optional<std::string>& localized,
                                   std::span<const frost::FormatArg> args);
    // The same lookup, for callers that keep one argument array and one result
    // from frame to frame: the result's storage is reused.
    static bool GetLocalizedStringParamsOptimized(std::string_view table, std::string_view key,
                                                  std::optional<std::string>& localized,
                                                  std::span<const frost::FormatArg> args);

  private:
    static bool Succeeded(const std::optional<std::string>& text, std::string_view key);
};

}  // namespace VELKT::UI
