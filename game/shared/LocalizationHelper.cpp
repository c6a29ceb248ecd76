/*
 * Fetches localized text and judges whether it is fit to show; on failure the callers get their
 * fallback, an empty string or false. The plain and the formatted lookup each catch standard
 * exceptions, so a failed lookup need not be handled by callers, and both judge the text they
 * fetched with Succeeded().
 */
#include "game/shared/LocalizationHelper.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/localization/Whitespace.h"

namespace VELKT::UI {

bool LocalizationHelper::Succeeded(const std::optional<std::string>& text, std::string_view key) {
    // Text that contains its own key counts as not translated: for the key "menu_start", the text
    // "missing: menu_start" fails. A key must therefore not occur inside its own translation.
    return text && !frost::isBlank(*text) && text->find(key) == std::string::npos;
}

std::string LocalizationHelper::GetLocalizedString(std::string_view table, std::string_view key,
                                                   std::string_view fallback) {
    std::optional<std::string> localized;
    return GetLocalizedString(table, key, localized) ? *localized : std::string(fallback);
}

bool LocalizationHelper::GetLocalizedString(std::string_view table, std::string_view key,
                                            std::optional<std::string>& localized) {
    try {
        // The lookup writes into an existing string, so an empty optional gets one first; a filled
        // one is handed over as it is.
        if (!localized) localized.emplace();
        if (!frost::LocalizationSystem::main().getString(table, key, *localized)) localized.reset();
    } catch (const std::exception&) {
        localized.reset();  // only the formatted lookup reports its errors
    }
    // False does not mean that localized is empty: text rejected by Succeeded() stays in it, and
    // only a failed lookup or an exception resets it.
    return Succeeded(localized, key);
}

std::string LocalizationHelper::GetLocalizedStringNoFallback(
    std::string_view table, std::string_view key, std::span<const frost::FormatArg> args) {
    std::optional<std::string> localized;
    // An empty result clearly means failure, since Succeeded() rejects blank text.
    return GetLocalizedString(table, key, localized, args) ? *localized : std::string();
}

bool LocalizationHelper::GetLocalizedString(std::string_view table, std::string_view key,
                                            std::optional<std::string>& localized,
                                            std::span<const frost::FormatArg> args) {
    return GetLocalizedStringParamsOptimized(table, key, localized, args);
}

bool LocalizationHelper::GetLocalizedStringParamsOptimized(std::string_view table,
                                                           std::string_view key,
                                                           std::optional<std::string>& localized,
                                                           std::span<const frost::FormatArg> args) {
    try {
        if (!localized) localized.emplace();
        if (!frost::LocalizationSystem::main().getString(table, key, args, *localized))
            localized.reset();
    } catch (const std::exception& e) {
        localized.reset();
        frost::log::error(std::string("Localization failed: ") + e.what());
        // Returns here with the error logged; a lookup that merely finds nothing fails below
        // without a log entry.
        return false;
    }
    return Succeeded(localized, key);
}

}  // namespace VELKT::UI
