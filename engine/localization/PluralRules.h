// Which plural form a count takes in a language (the CLDR cardinal rules),
// for the plural placeholders of MessageFormat.h.
#pragma once

#include <cstdint>
#include <string_view>

namespace frost {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// "zero", "one", "two", "few", "many", "other"; null for any other word.
const char* pluralCategoryName(PluralCategory category);
bool pluralCategoryFromName(std::string_view name, PluralCategory& category);

// The parts of a number the rules look at: the integer digits (of the absolute
// value) and whether fraction digits are shown.
struct PluralOperands {
    uint64_t integer = 0;
    bool hasFraction = false;
};

class PluralRules {
  public:
    enum class Rule { Root, English, French, Spanish, Polish, Czech };

    // English rules: the invariant format writes English.
    PluralRules() = default;
    explicit PluralRules(Rule rule) : rule_(rule) {}
    // The rules of a language subtag ("pl", "de-AT" reads as "de"); a language
    // without rules of its own gets the root rule, where every count is "other".
    static PluralRules forLanguage(std::string_view code);

    PluralCategory category(PluralOperands n) const;
    Rule rule() const { return rule_; }

  private:
    Rule rule_ = Rule::English;
};

}  // namespace frost
