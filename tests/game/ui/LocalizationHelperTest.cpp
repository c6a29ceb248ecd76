/*
 * Checks how the game's lookup helper judges and reports text from the localisation system. The
 * fixture writes a small English and German table to a folder and starts the process-wide system
 * from it; the tests then call the helper's overloads and compare success, result and log. A
 * lookup can fail because the text is missing, because it is unusable, or because formatting it
 * goes wrong, and the overloads report these differently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/shared/LocalizationHelper.h"
#include "tests/engine/localization/StringsFolder.h"
#include "tests/game/ui/LocalizationStart.h"

namespace VELKT::UI {
namespace {

using frost::FormatArg;
using Json = nlohmann::json;

// Shared by the catalogue, the table files and the lookups, which must agree on the name.
constexpr const char* kTable = "PreloadedUI";

// Entries that look fine to the localisation system but must fail the game's test.
class LocalizationHelperTest : public ::testing::Test {
  protected:
    // The catalogue and tables must be written before the system starts, because it loads them
    // from the folder. With "en" as the device language, tests begin in English.
    void SetUp() override {
        frost::log::setEchoToStderr(false);
        // German gets its own separators, so that 1234567 is written 1.234.567 there and 1,234,567
        // in English.
        folder.catalogue(
            Json::array({frost::testing::StringsFolder::locale("en", "English"),
                         frost::testing::StringsFolder::locale("de", "Deutsch", ",", ".")}),
            Json::array({kTable}));
        // BLANK, SELF and NOTICE each break one rule for usable text: nothing but white space,
        // including a no-break space; text equal to its key; and the system's own notice of a
        // missing translation. BROKEN has an unclosed brace, which surfaces when it is formatted.
        folder.table(kTable, "en",
                     {{"GOOD", "Presents"},
                      {"BLANK", " \t\u00A0"},
                      {"SELF", "SELF"},
                      {"NOTICE", "No translation found for 'NOTICE'"},
                      {"CASE", "Lower case case is fine"},
                      {"ENGLISH_ONLY", "Only in English"},
                      {"SCORE", "Score: {0}"},
                      {"BROKEN", "Score: {0"}});
        // ENGLISH_ONLY is left out here so that a German lookup has to fall back.
        folder.table(kTable, "de",
                     {{"GOOD", "Geschenke"}, {"SCORE", "Punkte: {0}"}, {"BROKEN", "Punkte: {0"}});
        testing::StartLocalization(folder.path(), {"en"});
    }

    frost::testing::StringsFolder folder;
};

// localized is the expected output even when the lookup fails: rejected text is still handed back,
// while nullopt means there was no text to give.
struct LookupCase {
    const char* key;
    bool succeeds;
    std::optional<std::string> localized;
};

TEST_F(LocalizationHelperTest, DirectLookupSucceedsOnlyWithUsableText) {
    const std::vector<LookupCase> cases = {
        {"GOOD", true, "Presents"},
        {"BLANK", false, " \t\u00A0"},
        {"SELF", false, "SELF"},
        {"NOTICE", false, "No translation found for 'NOTICE'"},
        {"CASE", true, "Lower case case is fine"},  // the key test is case-sensitive
        {"MISSING", false, std::nullopt},
        {"SCORE", false, std::nullopt},  // its placeholder has no argument here
    };
    for (const auto& c : cases) {
        // Starts with old content, so a case expecting nullopt also proves that a failed lookup
        // clears the result.
        std::optional<std::string> localized = "stale";
        EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, c.key, localized), c.succeeds)
            << c.key;
        EXPECT_EQ(localized, c.localized) << c.key;
    }
}

// Missing or unusable text is an ordinary outcome and fails silently; an error during formatting,
// such as an unclosed brace or an absent argument, fails and is logged once.
TEST_F(LocalizationHelperTest, FormattedLookupLogsOnlyThrownErrors) {
    struct Case {
        const char* key;
        std::vector<FormatArg> args;
        bool succeeds;
        std::optional<std::string> localized;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"SCORE", {1234567}, true, "Score: 1,234,567", false},
        {"SELF", {1}, false, "SELF", false},
        {"BLANK", {1}, false, " \t\u00A0", false},
        {"MISSING", {1}, false, std::nullopt, false},
        {"BROKEN", {1}, false, std::nullopt, true},
        {"SCORE", {}, false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        // A new capture per case, so the count below starts from zero.
        frost::log::Capture capture;
        std::optional<std::string> localized = "stale";
        EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, c.key, localized, c.args),
                  c.succeeds)
            << c.key;
        EXPECT_EQ(localized, c.localized) << c.key;
        EXPECT_EQ(capture.count("Localization failed: "), c.logged ? 1u : 0u) << c.key;
    }
    frost::log::Capture capture;
    std::optional<std::string> localized;
    const std::vector<FormatArg> one{5};
    EXPECT_FALSE(
        LocalizationHelper::GetLocalizedStringParamsOptimized(kTable, "BROKEN", localized, one));
    EXPECT_FALSE(localized.has_value());
    // The message names the table, key, locale and cause, enough to find the faulty entry.
    EXPECT_TRUE(
        capture.contains("Localization failed: PreloadedUI/BROKEN in en: '{' is not closed"));
}

// With a fallback, unusable text is replaced just like missing text: SELF yields "Fallback", not
// its own key. An unknown table is treated the same way.
TEST_F(LocalizationHelperTest, FallbackForms) {
    EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, "GOOD", "fallback"), "Presents");
    EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, "MISSING", "MISSING"), "MISSING");
    EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, "SELF", "Fallback"), "Fallback");
    EXPECT_EQ(LocalizationHelper::GetLocalizedString("NoSuchTable", "GOOD", "x"), "x");

    const std::vector<FormatArg> args{42};
    EXPECT_EQ(LocalizationHelper::GetLocalizedStringNoFallback(kTable, "SCORE", args), "Score: 42");
    // Without a fallback, failure gives an empty string, so a missing entry and a broken one look
    // alike to the caller; the log tells them apart.
    EXPECT_EQ(LocalizationHelper::GetLocalizedStringNoFallback(kTable, "MISSING", args), "");
    frost::log::Capture capture;
    EXPECT_EQ(LocalizationHelper::GetLocalizedStringNoFallback(kTable, "BROKEN", args), "");
    EXPECT_TRUE(capture.contains("Localization failed: "));
}

// The selected locale supplies both the text and the number format. A key it lacks is taken from
// English before the caller's fallback is considered, hence not "-".
TEST_F(LocalizationHelperTest, ReadsTheSelectedLocaleWithEnglishBehindIt) {
    frost::LocalizationSystem::main().selectLocale(frost::Locale::fromCode("de"));
    const std::vector<FormatArg> args{1234567};
    EXPECT_EQ(LocalizationHelper::GetLocalizedStringNoFallback(kTable, "SCORE", args),
              "Punkte: 1.234.567");
    EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, "ENGLISH_ONLY", "-"),
              "Only in English");
}

// The overlay keeps one argument array and one result and looks up every frame.
TEST_F(LocalizationHelperTest, ReusedArgumentsAndResult) {
    std::vector<FormatArg> args(1);
    std::optional<std::string> localized;
    for (int score : {5, 1500, 7}) {
        // The array is changed in place, so its address and size stay the same between lookups.
        // The helper must notice the new value: a result remembered from 1500 would fail the check
        // for "Score: 7".
        args[0] = score;
        ASSERT_TRUE(LocalizationHelper::GetLocalizedStringParamsOptimized(kTable, "SCORE",
                                                                          localized, args));
    }
    EXPECT_EQ(localized, "Score: 7");
    EXPECT_FALSE(
        LocalizationHelper::GetLocalizedStringParamsOptimized(kTable, "MISSING", localized, args));
    // The "Score: 7" of the earlier success must not survive a failed lookup.
    EXPECT_FALSE(localized.has_value());
}

TEST_F(LocalizationHelperTest, LookupsBeforeStartUpFailQuietly) {
    // Undoes the start made in SetUp, leaving the system as it is before start-up.
    frost::LocalizationSystem::main().reset();
    frost::log::Capture capture;
    std::optional<std::string> localized;
    EXPECT_FALSE(LocalizationHelper::GetLocalizedString(kTable, "GOOD", localized));
    EXPECT_FALSE(localized.has_value());
    const std::vector<FormatArg> args{1};
    EXPECT_FALSE(LocalizationHelper::GetLocalizedString(kTable, "SCORE", localized, args));
    // The question mark sets the fallback apart from the table's "Presents", so the match proves
    // which one was returned.
    EXPECT_EQ(LocalizationHelper::GetLocalizedString(kTable, "GOOD", "Presents?"), "Presents?");
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace VELKT::UI
