/*
 * Checks how locale codes are normalised, validated and reduced to their parent, and which text
 * counts as blank. Codes go through Locale::fromCode, which trims and recases what it accepts and
 * throws LocaleCodeError for the rest, apart from a lone dash.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/localization/Locale.h"
#include "engine/localization/Whitespace.h"

namespace frost {
namespace {

TEST(Locale, CodesAreCanonical) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"en", "en"},
        {"EN", "en"},
        {" fr \r\n", "fr"},
        {"de_at", "de-AT"},
        {"sr-latn-rs", "sr-Latn-RS"},
        {"es-419", "es-419"},
        {"de-DE-1996", "de-DE-1996"},
        {"ast", "ast"},
    };
    for (const auto& [code, canonical] : cases) {
        const Locale locale = Locale::fromCode(code);
        EXPECT_EQ(locale.code(), canonical) << code;
        // A locale made from a code alone uses the canonical code as its name.
        EXPECT_EQ(locale.name(), canonical) << code;
        EXPECT_TRUE(locale.isValid()) << code;
    }
    // The two names differ, so equality does not take the name into account.
    EXPECT_EQ(Locale::fromCode("de-AT"), Locale("de-AT", "Deutsch (Österreich)"));
}

TEST(Locale, MalformedCodesThrowWithTheCode) {
    // The backslash between the question marks keeps them from forming a trigraph with the dash.
    for (const char* code : {"xx-?\?-!!", "", "   ", "e", "english", "en--US", "en-", "-en", "12",
                             "en-US-x", "de-AT-CH"}) {
        try {
            Locale::fromCode(code);
            ADD_FAILURE() << "'" << code << "' was accepted";
        } catch (const LocaleCodeError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a locale code"), std::string::npos)
                << e.what();
        }
    }
}

// The settings file writes "-" when no language was chosen; reading it back is no error.
TEST(Locale, DashIsTheEmptyLocale) {
    const Locale none = Locale::fromCode("-");
    EXPECT_FALSE(none.isValid());
    EXPECT_TRUE(none.code().empty());
    EXPECT_FALSE(Locale().isValid());
    // A good code is not enough: a name made only of white space, here a space and a no-break
    // space, makes the locale invalid.
    EXPECT_FALSE(Locale("de", " \u00A0").isValid());
}

TEST(Locale, ParentAndLanguage) {
    const Locale swiss = Locale::fromCode("de-CH");
    EXPECT_EQ(swiss.language(), "de");
    EXPECT_EQ(swiss.parentCode(), "de");
    // An empty parent marks the end of the chain from de-CH to de.
    EXPECT_EQ(Locale::fromCode("de").parentCode(), "");
}

TEST(Whitespace, BlankMeansOnlyWhiteSpace) {
    // Cut-off UTF-8 is not blank: \xC2 alone is the first byte of a no-break space, and \xE2\x80
    // the first two bytes of U+202F.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"", true},      {" \t\r\n", true},    {"\u00A0\u202F\u3000", true},
        {"a", false},    {"  a  ", false},     {"\xFF", false},
        {"\xC2", false}, {" \xE2\x80", false},
    };
    for (const auto& [text, blank] : cases) EXPECT_EQ(isBlank(text), blank) << '"' << text << '"';
}

}  // namespace
}  // namespace frost
