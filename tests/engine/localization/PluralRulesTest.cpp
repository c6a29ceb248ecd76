/*
 * Checks which plural category each language's rules pick for a number, and how category names
 * turn back into categories. The first two tests run a list of whole counts through Forms and
 * compare one joined string, so a failure shows the whole row at once. The last test asks for
 * categories directly where it needs a fraction, because Forms passes whole numbers only.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/localization/PluralRules.h"

namespace frost {
namespace {

// Names are joined in the order of the counts: {0, 1} in English gives "other one". The separator
// waits until out holds text, so no space leads.
std::string Forms(const PluralRules& rules, const std::vector<uint64_t>& counts) {
    std::string out;
    for (uint64_t n : counts) {
        if (!out.empty()) out += ' ';
        out += pluralCategoryName(rules.category({n, false}));
    }
    return out;
}

TEST(PluralRules, WholeCountsTakeEachLanguagesForms) {
    // 22 parts Polish from Czech: both take few for 2, but only Polish takes it again for 22.
    const std::vector<uint64_t> counts = {0, 1, 2, 5, 22};
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"en", "other one other other other"},    {"de", "other one other other other"},
        {"fr", "one one other other other"},      {"es", "other one other other other"},
        {"pl", "many one few many few"},          {"cs", "other one few other other"},
        {"de-AT", "other one other other other"},
    };
    for (const auto& [code, forms] : cases)
        EXPECT_EQ(Forms(PluralRules::forLanguage(code), counts), forms) << code;
}

TEST(PluralRules, TeensHundredsAndMillions) {
    // 12, 14 and 112 end in 2 or 4 but are many in Polish because of the teens; 102 is few.
    const std::vector<uint64_t> counts = {11, 12, 14, 21, 102, 112, 1000000, 2000000};
    EXPECT_EQ(Forms(PluralRules::forLanguage("pl"), counts),
              "many many many many few many many many");
    EXPECT_EQ(Forms(PluralRules::forLanguage("cs"), counts),
              "other other other other other other other other");
    // Whole millions read "1 000 000 de cookies" in French and Spanish.
    EXPECT_EQ(Forms(PluralRules::forLanguage("fr"), counts),
              "other other other other other other many many");
    EXPECT_EQ(Forms(PluralRules::forLanguage("es"), counts),
              "other other other other other other many many");
    EXPECT_EQ(Forms(PluralRules::forLanguage("en"), {UINT64_MAX, 1000001}), "other other");
}

TEST(PluralRules, FractionsAndUnknownLanguages) {
    // Stands for a number such as 1.5: whole part 1, fraction present. French goes by the whole
    // part and says One.
    const PluralOperands oneAndAHalf{1, true};
    EXPECT_EQ(PluralRules::forLanguage("en").category(oneAndAHalf), PluralCategory::Other);
    EXPECT_EQ(PluralRules::forLanguage("fr").category(oneAndAHalf), PluralCategory::One);
    EXPECT_EQ(PluralRules::forLanguage("es").category(oneAndAHalf), PluralCategory::Other);
    EXPECT_EQ(PluralRules::forLanguage("pl").category(oneAndAHalf), PluralCategory::Other);
    EXPECT_EQ(PluralRules::forLanguage("cs").category(oneAndAHalf), PluralCategory::Many);
    EXPECT_EQ(PluralRules::forLanguage("ja").category({1, false}), PluralCategory::Other);
    EXPECT_EQ(PluralRules().category({1, false}), PluralCategory::One);

    // Starting from Zero proves that the call wrote Few.
    PluralCategory c = PluralCategory::Zero;
    EXPECT_TRUE(pluralCategoryFromName("few", c));
    EXPECT_EQ(c, PluralCategory::Few);
    EXPECT_FALSE(pluralCategoryFromName("Few", c));
    EXPECT_FALSE(pluralCategoryFromName("", c));
}

}  // namespace
}  // namespace frost
