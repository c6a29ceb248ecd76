/*
 * Chooses the plural form a count takes in a language, and converts between forms and their names.
 * forLanguage turns a locale code into a rule, and category applies that rule to a count's integer
 * part and fraction flag.
 */
#include "engine/localization/PluralRules.h"

#include <array>

namespace frost {
namespace {

// Must stay in the order of PluralCategory, since both conversions below cast between the enum and
// an index.
constexpr std::array<const char*, 6> kNames = {"zero", "one", "two", "few", "many", "other"};

// Millions and up take "many" in French and Spanish ("1 000 000 de cookies").
bool isWholeMillions(PluralOperands n) {
    // Zero is divisible by a million too, so it is excluded by hand; otherwise Spanish would give
    // 0 "many".
    return !n.hasFraction && n.integer != 0 && n.integer % 1000000 == 0;
}

}  // namespace

const char* pluralCategoryName(PluralCategory category) {
    return kNames[static_cast<size_t>(category)];
}

// The match is exact and case-sensitive; `category` is left untouched when it fails.
bool pluralCategoryFromName(std::string_view name, PluralCategory& category) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            category = static_cast<PluralCategory>(i);
            return true;
        }
    return false;
}

PluralRules PluralRules::forLanguage(std::string_view code) {
    // Without a separator the whole code is the language. Case matters: "PL" gets the root rule.
    const std::string_view language = code.substr(0, code.find_first_of("-_"));
    if (language == "en" || language == "de") return PluralRules(Rule::English);
    if (language == "fr") return PluralRules(Rule::French);
    if (language == "es") return PluralRules(Rule::Spanish);
    if (language == "pl") return PluralRules(Rule::Polish);
    if (language == "cs") return PluralRules(Rule::Czech);
    return PluralRules(Rule::Root);
}

PluralCategory PluralRules::category(PluralOperands n) const {
    const uint64_t i = n.integer;
    const bool whole = !n.hasFraction;
    const uint64_t mod10 = i % 10, mod100 = i % 100;
    switch (rule_) {
        case Rule::Root:
            return PluralCategory::Other;
        case Rule::English:  // one: i = 1 and v = 0
            return i == 1 && whole ? PluralCategory::One : PluralCategory::Other;
        case Rule::French:  // one: i = 0,1
            // The fraction is ignored here, so 1.5 is "one" in French.
            if (i <= 1) return PluralCategory::One;
            return isWholeMillions(n) ? PluralCategory::Many : PluralCategory::Other;
        case Rule::Spanish:  // one: n = 1
            if (i == 1 && whole) return PluralCategory::One;
            return isWholeMillions(n) ? PluralCategory::Many : PluralCategory::Other;
        case Rule::Polish:
            if (!whole) return PluralCategory::Other;
            if (i == 1) return PluralCategory::One;
            // 22 and 104 are "few", but 12 to 14 are "many" despite their last digit, as are 5 and
            // 21.
            if (mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14))
                return PluralCategory::Few;
            return PluralCategory::Many;
        case Rule::Czech:
            // Any fraction is "many" in Czech, while whole counts such as 0 and 5 are "other".
            if (!whole) return PluralCategory::Many;
            if (i == 1) return PluralCategory::One;
            if (i >= 2 && i <= 4) return PluralCategory::Few;
            return PluralCategory::Other;
    }
    return PluralCategory::Other;
}

}  // namespace frost
