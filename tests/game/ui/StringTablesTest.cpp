// The shipped string tables: complete in every locale, well formed, and able to
// format every text the game asks for with the argument it passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/localization/FormatError.h"
#include "engine/localization/MessageFormat.h"
#include "engine/localization/StringDatabase.h"
#include "engine/localization/Whitespace.h"
#include "engine/math/Math.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/AchievementsViewScript.h"
#include "tests/game/ui/LocalizationStart.h"

namespace frost {
// Readable failure messages: "{0:M:ss}" instead of bytes.
void PrintTo(const Placeholder& p, std::ostream* os) {
    *os << "{" << p.index << (p.specifier.empty() ? "" : ":" + p.specifier) << "}";
}
}  // namespace frost

namespace VELKT::UI {
namespace {

using frost::FormatArg;

// Each name stands for the C++ type a caller hands to the lookup. Sample turns it into one
// concrete value; None means the caller passes no argument list at all.
enum class Arg { None, Int32, Int64, UInt64, Double, TimeSpan };

// One lookup as the game makes it. A key may appear more than once with different arguments, so
// that each way of calling it is tried.
struct Required {
    std::string table;
    std::string key;
    Arg arg;
};

// Every text the game looks up, with the argument its caller passes.
const std::vector<Required>& RequiredKeys() {
    // The lambda runs once, on the first call, and the static keeps its result, so the returned
    // reference stays valid for later callers.
    static const std::vector<Required> keys = [] {
        std::vector<Required> k = {
            {"PreloadedUI", "SCORE", Arg::Int32},
            {"PreloadedUI", "PRESENTS", Arg::Int32},
            {"PreloadedUI", "GAME_TIME", Arg::TimeSpan},
            {"PreloadedUI", "HIGH_SCORE", Arg::Int32},
            {"PreloadedUI", "GAME_TIME_RECORD", Arg::TimeSpan},
            {"PreloadedUI", "PLAYS", Arg::Int64},
            {"PreloadedUI", "TOTAL_SCORE", Arg::Int64},
            {"PreloadedUI", "TOTAL_TIME", Arg::TimeSpan},
            {"PreloadedUI", "TRAVELLED_METERS", Arg::Double},
            {"PreloadedUI", "COOKIES_COUNT", Arg::Int32},
            {"PreloadedUI", "COST_COOKIES", Arg::Int32},
            {"PreloadedUI", "FPS", Arg::None},
            {"PreloadedUI", "TARGET_FRAMERATE_HALF", Arg::Int32},
            {"PreloadedUI", "TARGET_FRAMERATE_DISPLAY", Arg::Int32},
            {"PreloadedUI", "TARGET_FRAMERATE_MAXIMUM", Arg::None},
            {"PreloadedUI", "SERVICES", Arg::None},
            {"PreloadedUI", "GOOGLE_PLAY", Arg::None},
            {"PreloadedUI", "ABOUT_CREDITS", Arg::None},
            {"PreloadedUI", "ABOUT_WEBSITE", Arg::None},
            {"PreloadedUI", "SERVICES_SIGNED_IN", Arg::None},
            {"PreloadedUI", "SERVICES_SIGNED_OUT", Arg::None},
            {"PreloadedUI", "LEADERBOARD_ALL_LEVELS", Arg::None},
        };
        // These keys share one argument type, so only their names are listed. Their sample is the
        // largest 64-bit count.
        for (const char* key :
             {"DEFEATED_SNOWMANS", "DEFEATED_BOSS_SNOWMANS", "DEFEATED_SNOWMANS_PISTOL",
              "DEFEATED_SNOWMANS_SHOTGUN", "DEFEATED_SNOWMANS_MACHINEGUN",
              "DEFEATED_SNOWMANS_SNIPER", "DEFEATED_SNOWMANS_FLARE",
              "DEFEATED_SNOWMANS_SINGLE_FLARE", "DEFEATED_SNOWMANS_BUBBLE",
              "DEFEATED_SNOWMANS_WHILE_SPRINTING", "DEFEATED_SNOWMANS_WHILE_SLOWEDDOWN",
              "DEFEATED_SNOWMANS_WHILE_SLOWMOTION", "PICKED_UP_PICKUPS", "PRESENTS_TAKEN_TO_TREE"})
            k.push_back({"PreloadedUI", key, Arg::UInt64});
        // Level names: the game-over caption passes the score, the statistics row nothing.
        for (const char* key : {"LEVEL_POWDERING_PENINSULA", "LEVEL_WONDER_VILLAGE",
                                "LEVEL_PEAKY_POINT", "LEVEL_FANCY_FOREST"}) {
            // The same text has to format with a score and also without any argument, hence two
            // entries per level name.
            k.push_back({"PreloadedUI", key, Arg::Int32});
            k.push_back({"PreloadedUI", key, Arg::None});
        }
        // These live in the "Enums" table and get their key by joining, as in "Pistol" + "_AMMO" =
        // "Pistol_AMMO".
        for (const char* weapon : {"Pistol", "ShotGun", "MachineGun", "Sniper", "Flare", "Bubble"})
            k.push_back({"Enums", std::string(weapon) + "_AMMO", Arg::Int32});
        // The achievements view names every achievement.
        for (VELKT::Services::Achievement a : VELKT::Services::AllAchievements())
            k.push_back(
                {"PreloadedUI", VELKT::UI::Menu::AchievementsViewScript::NameKey(a), Arg::None});
        // The overlay's captions.
        for (const char* key : {"HINT_MOVE", "HINT_PICKUPS", "HINT_PRESENTS", "RECORD_BEATEN"})
            k.push_back({"PreloadedUI", key, Arg::None});
        // The upgrade catalogue: eleven kinds, Lantern and Fire with five levels, the rest six.
        const std::vector<std::pair<const char*, int>> kinds = {
            {"SANTA", 6},   {"LANTERN", 5},    {"PRESENTS", 6}, {"PISTOL", 6},
            {"SHOTGUN", 6}, {"MACHINEGUN", 6}, {"SNIPER", 6},   {"FLARE", 6},
            {"BUBBLE", 6},  {"FIRE", 5},       {"ANIMALS", 6}};
        // Each kind adds its name and one description per level, counted from 1: LANTERN gives
        // UPGRADE_LANTERN and UPGRADE_LANTERN_1_DESCRIPTION up to UPGRADE_LANTERN_5_DESCRIPTION.
        // With the levels above that makes 11 names and 64 descriptions.
        for (const auto& [kind, levels] : kinds) {
            k.push_back({"PreloadedUI", std::string("UPGRADE_") + kind, Arg::None});
            for (int level = 1; level <= levels; ++level)
                k.push_back(
                    {"PreloadedUI",
                     "UPGRADE_" + std::string(kind) + "_" + std::to_string(level) + "_DESCRIPTION",
                     Arg::None});
        }
        // Level names carry no kind in their key, so they are listed once, up to the longest
        // kind's six.
        for (int level = 1; level <= 6; ++level)
            k.push_back({"PreloadedUI", "UPGRADE_LEVEL_" + std::to_string(level), Arg::None});
        return k;
    }();
    return keys;
}

// The samples are large enough to need digit grouping or an hours part. Int64 does not fit 32
// bits, UInt64 is the highest value and would turn negative if read as signed, Double has a
// fraction, and 5000 s is 1:23:20.
std::vector<FormatArg> Sample(Arg arg) {
    using namespace std::chrono_literals;
    switch (arg) {
        case Arg::None:
            return {};
        case Arg::Int32:
            return {int32_t{1234567}};
        case Arg::Int64:
            return {int64_t{9876543210}};
        case Arg::UInt64:
            return {uint64_t{18446744073709551615u}};
        case Arg::Double:
            return {12345.678};
        case Arg::TimeSpan:
            return {5000s};
    }
    // Every enumerator has returned by now; this covers a value outside the enum. Leaving out a
    // default case lets a compiler warn when an enumerator is added without a sample.
    return {};
}

// Sorting by index, then specifier, makes two texts comparable although their languages order the
// words differently: {1} before {0} equals {0} before {1}. The sort drops nothing, so repeated
// entries still count. Text that cannot be parsed throws FormatError, which the caller handles.
std::vector<frost::Placeholder> SortedPlaceholders(const std::string& text) {
    auto found = frost::placeholdersOf(text);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.index, a.specifier) < std::tie(b.index, b.specifier);
    });
    return found;
}

// One "PreloadedUI" text in a locale, formatted with one argument.
std::string lookup(const char* code, const char* key, FormatArg arg) {
    // The selected locale belongs to the shared system and stays selected after the call, so every
    // lookup names its own.
    frost::LocalizationSystem::main().selectLocale(frost::Locale::fromCode(code));
    const std::vector<FormatArg> args{arg};
    return LocalizationHelper::GetLocalizedStringNoFallback("PreloadedUI", key, args);
}

// Looks at the shipped strings in two ways: db holds the tables as loaded from the folder, for
// checks of keys and raw texts, while the running LocalizationSystem serves the checks of
// formatted results.
class StringTablesTest : public ::testing::Test {
  protected:
    // Loaded once for the whole suite, since the tests only read it; TearDownTestSuite frees it
    // after the last one.
    static void SetUpTestSuite() {
        db =
            new frost::StringDatabase(frost::StringDatabase::loadFolder(testing::ShippedStrings()));
    }
    static void TearDownTestSuite() { delete db; }
    void SetUp() override {
        // Switched off before localization starts, so that messages logged during the start are
        // not echoed either.
        frost::log::setEchoToStderr(false);
        testing::StartLocalization(testing::ShippedStrings(), {"en"});
    }

    // Needs an "en" locale in the database, because the result of find is dereferenced at once.
    // SixLocalesAllLoad checks that it is listed.
    static const frost::StringDatabase::LocaleStrings& English() { return *db->find("en"); }
    static frost::StringDatabase* db;
};
frost::StringDatabase* StringTablesTest::db = nullptr;

TEST_F(StringTablesTest, SixLocalesAllLoad) {
    std::vector<std::string> codes;
    for (const auto& strings : db->locales()) {
        codes.push_back(strings.data.locale.code());
        EXPECT_TRUE(strings.loaded()) << strings.data.locale.code() << ": " << strings.loadError;
        // The key list above draws on two tables, "PreloadedUI" and "Enums". The exact count also
        // backs the next test, which walks English's tables and would not notice an extra one
        // elsewhere.
        EXPECT_EQ(strings.tables.size(), 2u) << strings.data.locale.code();
    }
    // Vectors compare in order, so a new locale has to be entered here at its own place, not just
    // anywhere.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pl", "cs"}));
    EXPECT_EQ(db->fallbackCode(), "en");
}

// Compares in both directions: the first inner loop finds keys a translation lacks, the second
// finds keys English lacks.
TEST_F(StringTablesTest, EveryLocaleHasEveryKeyAndNoOther) {
    for (const auto& strings : db->locales()) {
        for (const auto& [tableName, english] : English().tables) {
            const auto it = strings.tables.find(tableName);
            // Has to be an ASSERT, because the iterator is dereferenced right below.
            ASSERT_NE(it, strings.tables.end())
                << tableName << " in " << strings.data.locale.code();
            for (const auto& [key, text] : english.entries())
                EXPECT_NE(it->second.find(key), nullptr)
                    << tableName << "/" << key << " missing in " << strings.data.locale.code();
            for (const auto& [key, text] : it->second.entries())
                EXPECT_NE(english.find(key), nullptr)
                    << tableName << "/" << key << " only in " << strings.data.locale.code();
        }
    }
}

TEST_F(StringTablesTest, EntriesAreWellFormedAndMatchEnglish) {
    for (const auto& strings : db->locales()) {
        const std::string& code = strings.data.locale.code();
        for (const auto& [tableName, table] : strings.tables) {
            for (const auto& [key, text] : table.entries()) {
                const std::string where = tableName + "/" + key + " in " + code;
                EXPECT_FALSE(frost::isBlank(text)) << where;
                // A text that contains its own key was probably never written. The search respects
                // case, so "Score: ..." under SCORE passes.
                EXPECT_EQ(text.find(key), std::string::npos) << where << " contains its key";
                // Caught per entry, so one malformed text is reported with its place and the
                // remaining entries are still checked.
                try {
                    const std::string* english = English().find(tableName, key);
                    // A key unknown to English is skipped here and reported by
                    // EveryLocaleHasEveryKeyAndNoOther. English is compared with itself, which
                    // still parses its texts and so finds malformed ones.
                    if (english != nullptr) {
                        EXPECT_EQ(SortedPlaceholders(text), SortedPlaceholders(*english)) << where;
                    }
                } catch (const frost::FormatError& e) {
                    ADD_FAILURE() << where << ": " << e.what();
                }
            }
        }
    }
}

// Asks only whether the lookup and its formatting succeed, not how the text reads; the tests below
// pin the wording of selected texts.
TEST_F(StringTablesTest, EveryLookupOfTheGameSucceedsInEveryLocale) {
    for (const frost::Locale& locale : frost::LocalizationSystem::main().availableLocales()) {
        frost::LocalizationSystem::main().selectLocale(locale);
        for (const Required& r : RequiredKeys()) {
            const std::vector<FormatArg> args = Sample(r.arg);
            std::optional<std::string> localized;
            // None goes through the overload without arguments instead of passing an empty list,
            // as a caller with nothing to format does.
            const bool found =
                r.arg == Arg::None
                    ? LocalizationHelper::GetLocalizedString(r.table, r.key, localized)
                    : LocalizationHelper::GetLocalizedString(r.table, r.key, localized, args);
            EXPECT_TRUE(found) << r.table << "/" << r.key << " in " << locale.code();
        }
    }
}

TEST_F(StringTablesTest, GameTextsReadAsIntended) {
    using namespace std::chrono;
    // The game-over panel rounds game times to whole seconds, halves to even.
    EXPECT_EQ(lookup("en", "GAME_TIME", seconds(frost::roundToInt64(83.5))), "Time: 1:24");
    // Together with 83.5 above this pins the rounding: 83.5 goes up to 84 and 82.5 down to 82,
    // both even. Rounding halves up would give 1:23 here.
    EXPECT_EQ(lookup("en", "GAME_TIME", seconds(frost::roundToInt64(82.5))), "Time: 1:22");
    EXPECT_EQ(lookup("de", "GAME_TIME_RECORD", seconds(frost::roundToInt64(82.5))),
              "Längstes Spiel: 1:22");
    // 3723 s is 3600 + 2 * 60 + 3, so minutes and seconds are padded once hours are shown.
    EXPECT_EQ(lookup("en", "TOTAL_TIME", seconds(3723)), "Time played: 1:02:03");
    EXPECT_EQ(lookup("en", "SCORE", 1234567), "Score: 1,234,567");
    EXPECT_EQ(lookup("de", "SCORE", 1234567), "Punkte: 1.234.567");
    // French puts a narrow no-break space before the colon and between digit groups. It is written
    // as an escape because it would look like a plain space in the source.
    EXPECT_EQ(lookup("fr", "SCORE", 1234567), "Score\u202F: 1\u202F234\u202F567");
    EXPECT_EQ(lookup("pl", "TRAVELLED_METERS", 12345.5), "Przebyty dystans: 12\u00A0346\u00A0m");
    // 75 * 0.5 is 37.5, which rounds to the even 38.
    EXPECT_EQ(lookup("en", "TARGET_FRAMERATE_HALF", frost::roundToInt(75 * 0.5f)),
              "Half the display (38\u00A0Hz)");
}

// Prices and balances agree with their count in every language.
TEST_F(StringTablesTest, CountsTakeThePluralFormOfEachLocale) {
    // 22 is here for the Slavic languages: Polish gives it the same form as 2, Czech the same form
    // as 5.
    const std::vector<int32_t> counts = {0, 1, 2, 5, 22};
    // Each list runs parallel to counts, the text at i belonging to counts[i]. A further count
    // needs a further text in all six lists, or the loop below reads past their end.
    const std::vector<std::pair<const char*, std::vector<std::string>>> prices = {
        {"en",
         {"Price: 0 cookies", "Price: 1 cookie", "Price: 2 cookies", "Price: 5 cookies",
          "Price: 22 cookies"}},
        {"de",
         {"Preis: 0 Kekse", "Preis: 1 Keks", "Preis: 2 Kekse", "Preis: 5 Kekse",
          "Preis: 22 Kekse"}},
        {"fr",  // French counts 0 as one
         {"Prix\u202f: 0 cookie", "Prix\u202f: 1 cookie", "Prix\u202f: 2 cookies",
          "Prix\u202f: 5 cookies", "Prix\u202f: 22 cookies"}},
        {"es",
         {"Precio: 0 galletas", "Precio: 1 galleta", "Precio: 2 galletas", "Precio: 5 galletas",
          "Precio: 22 galletas"}},
        {"pl",
         {"Cena: 0 ciasteczek", "Cena: 1 ciasteczko", "Cena: 2 ciasteczka", "Cena: 5 ciasteczek",
          "Cena: 22 ciasteczka"}},
        {"cs",
         {"Cena: 0 sušenek", "Cena: 1 sušenka", "Cena: 2 sušenky", "Cena: 5 sušenek",
          "Cena: 22 sušenek"}},
    };
    for (const auto& [code, expected] : prices)
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(lookup(code, "COST_COOKIES", counts[i]), expected[i]) << code;
    // 12 ends in 2 but takes the form of 5 in Polish, unlike 22 above.
    EXPECT_EQ(lookup("pl", "COOKIES_COUNT", 12), "Masz 12 ciasteczek");
    // 3 shares the form of 2 in Czech, which covers 2 to 4.
    EXPECT_EQ(lookup("cs", "COOKIES_COUNT", 3), "Máš 3 sušenky");
    // Whole millions have a form of their own in French, with "de" before the noun.
    EXPECT_EQ(lookup("fr", "COOKIES_COUNT", 2000000), "Vous avez 2\u202f000\u202f000 de cookies");
    EXPECT_EQ(lookup("en", "COOKIES_COUNT", 1), "You have 1 cookie");
}

}  // namespace
}  // namespace VELKT::UI
