/*
 * Pins down how numbers become text in the save files and how text becomes numbers again. Tables
 * of ParseCase run through ExpectParses, which checks both the returned flag and the value. Whole
 * numbers are refused when out of range, real numbers may use a point or a comma, and formatting
 * has four fixed decimals. The last test repeats part of this with a comma locale active in the C
 * library and in C++ streams, as neither may change the texts.
 */
#include "game/persistence/NumberText.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>

namespace VELKT {
namespace {

template <typename T>
struct ParseCase {
    const char* text;
    std::optional<T> expected;  // empty: must not parse
};

// Takes any parser of the form bool(text, T&). The value is compared only when parsing succeeded
// and was meant to, so a wrong flag is reported once and not followed by a misleading value.
template <typename T, typename Parse>
void ExpectParses(const std::vector<ParseCase<T>>& cases, Parse parse) {
    for (const auto& c : cases) {
        T value{};
        bool parsed = parse(c.text, value);
        EXPECT_EQ(parsed, c.expected.has_value()) << '"' << c.text << '"';
        if (parsed && c.expected) {
            EXPECT_EQ(value, *c.expected) << '"' << c.text << '"';
        }
    }
}

// White space around the number and one sign before it are allowed; everything else must be
// digits. The limits of each type are tested together with the first value beyond them, which must
// be refused and not wrapped or clamped.
TEST(NumberText, Integers) {
    ExpectParses<int32_t>({{"42", 42},
                           {"  +42\t", 42},
                           {"-7", -7},
                           {"\r\n5\r", 5},
                           {"2147483647", 2147483647},
                           {"-2147483648", std::numeric_limits<int32_t>::min()},
                           {"2147483648", {}},
                           {"-2147483649", {}},
                           {"", {}},
                           {" ", {}},
                           {"+", {}},
                           {"--1", {}},
                           {"1 2", {}},
                           {"12a", {}},
                           {"1.0", {}},
                           {"0x10", {}},
                           {"１", {}}},  // a full-width digit is not a digit
                          NumberText::TryParseInt32);
    ExpectParses<int64_t>({{"9223372036854775807", std::numeric_limits<int64_t>::max()},
                           {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                           {"9223372036854775808", {}}},
                          NumberText::TryParseInt64);
    // A minus sign does not rule a text out by itself: "-0" is 0, while "-3" has no unsigned
    // value.
    ExpectParses<uint64_t>({{"18446744073709551615", std::numeric_limits<uint64_t>::max()},
                            {"18446744073709551616", {}},
                            {"99999999999999999999", {}},
                            {"-3", {}},
                            {"-0", 0},
                            {" +12 ", 12}},
                           NumberText::TryParseUInt64);
}

TEST(NumberText, RealsTakeAPointOrACommaAsDecimalSeparator) {
    const double inf = std::numeric_limits<double>::infinity();
    // A separator that occurs once is the decimal one. With both kinds present the later is
    // decimal and the other groups digits, and the decimal one may not occur twice, so "1.2,3.4"
    // is refused. Overflow gives infinity here, where whole numbers are refused: 1e400 is beyond a
    // double.
    ExpectParses<double>({{"412.5000", 412.5},
                          {"412,5000", 412.5},  // written under a comma locale by older builds
                          {" -3800,2500 ", -3800.25},
                          {"0.0000", 0.0},
                          {".5", 0.5},
                          {"5.", 5.0},
                          {"1e3", 1000.0},
                          {"2,5E-1", 0.25},
                          {"1,234.5", 1234.5},  // both kinds: the later one is decimal
                          {"1.234,5", 1234.5},
                          {"1,234,567", 1234567.0},  // one kind repeated: groups
                          {"1e400", inf},
                          {"-Infinity", -inf},
                          {"infinity", inf},
                          {"", {}},
                          {".", {}},
                          {",", {}},
                          {"e5", {}},
                          {"1e", {}},
                          {"1.2,3.4", {}},
                          {"1,5,5.2,1", {}},
                          {"12abc", {}},
                          {"1 000", {}},
                          {"0x1p3", {}},
                          {"inf", {}}},
                         NumberText::TryParseDouble);
    // NaN is not equal to itself, so it cannot go through the EXPECT_EQ of the table.
    double nan = 0;
    EXPECT_TRUE(NumberText::TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));

    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it becomes
    // infinity.
    ExpectParses<float>(
        {{"412,5", 412.5f}, {"10.5", 10.5f}, {"1e39", std::numeric_limits<float>::infinity()}},
        NumberText::TryParseFloat);
}

// Rounds to four decimals without ever using an exponent: -1.23456 gives -1.2346 and 1e20 is
// written out in full. The words for infinity and NaN are ones that TryParseDouble reads back.
TEST(NumberText, FixedFourDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0.0, "0.0000"},
                                           {412.5, "412.5000"},
                                           {3800.25, "3800.2500"},
                                           {-1.23456, "-1.2346"},
                                           {0.00004, "0.0000"},
                                           {1e20, "100000000000000000000.0000"},
                                           {static_cast<double>(412.5f), "412.5000"},
                                           {std::numeric_limits<double>::infinity(), "Infinity"},
                                           {-std::numeric_limits<double>::infinity(), "-Infinity"},
                                           {std::nan(""), "NaN"}})
        EXPECT_EQ(NumberText::FormatFixed4(c.value), c.text);
    // The largest unsigned value would come out as -1 if it passed through a signed type.
    EXPECT_EQ(NumberText::Format(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(NumberText::Format(int64_t{-5}), "-5");
}

// A comma locale for the C library (built on the fly when the system has none) and
// for C++ streams. The texts must not notice either.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // The locale owns the new facet and deletes it. A locale combined this way has no name, so
        // the C library's locale has to be set separately below.
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // Without an installed German locale, one is compiled into the temporary folder, provided
        // localedef exists. LOCPATH then tells the C library where to look for it.
        if (!cLocale && std::system("command -v localedef >/dev/null 2>&1") == 0) {
            std::string command = "localedef -i de_DE -f UTF-8 '" +
                                  (built / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) {
                setenv("LOCPATH", built.path().c_str(), 1);
                cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
            }
        }
        // Shows in the test report whether the C library half was really exercised. Without it the
        // test still runs with the C++ locale alone.
        RecordProperty("CLibraryCommaLocale", cLocale ? "yes" : "no");
    }
    // Locales belong to the whole process, so later tests would otherwise run with a decimal
    // comma.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        std::locale::global(std::locale::classic());
    }

    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };

    frost::test::TempFolder built;
    bool cLocale = false;
};

TEST_F(CommaLocale, DoesNotChangeTheTexts) {
    if (cLocale) {
        // setlocale reporting success is not taken as proof. If printf still wrote a point, the
        // checks below would pass without testing anything.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5");  // the locale really is active
    }
    EXPECT_EQ(NumberText::FormatFixed4(412.5), "412.5000");
    double value = 0;
    ASSERT_TRUE(NumberText::TryParseDouble("412.5000", value));
    EXPECT_EQ(value, 412.5);
    ASSERT_TRUE(NumberText::TryParseDouble("3800,2500", value));
    EXPECT_EQ(value, 3800.25);
}

}  // namespace
}  // namespace VELKT
