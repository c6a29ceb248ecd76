/*
 * Checks the formatter that fills placeholders such as {0}, {0:N2} and {0, plural, ...} with
 * numbers, text and time spans. Most tests are tables of pattern, arguments and expected text, run
 * through one helper; malformed patterns go through a second helper that expects a FormatError
 * containing a given fragment. placeholdersOf parses the same syntax without arguments and is
 * checked for order, errors and nesting depth. The last test takes its separators from the shipped
 * locale data.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/ContentReader.h"
#include "engine/localization/FormatError.h"
#include "engine/localization/LocaleCatalogue.h"
#include "engine/localization/MessageFormat.h"
#include "engine/math/Math.h"

namespace frost {
namespace {

using namespace std::chrono_literals;

std::string format(std::string_view pattern, std::vector<FormatArg> args,
                   const NumberFormat& numbers = {}) {
    // The leftover text shows that formatMessage replaces its output instead of appending: the
    // empty pattern must return "", not "stale".
    std::string out = "stale";
    formatMessage(out, pattern, args, numbers);
    return out;
}

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    // The whole output for patterns that work, but only a fragment of the message for those that
    // throw.
    const char* expected;
};

TEST(MessageFormat, WritesArgumentsInPlace) {
    // The integer limits are here because negating the smallest signed value overflows. D pads the
    // digits and not the sign, so -7 with D3 is -007, and F differs from N in leaving out the
    // group separators.
    const std::vector<FormatCase> cases = {
        {"", {}, ""},
        {"Score: {0}", {1234567}, "Score: 1,234,567"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {7}, "77"},
        {"{{0}} stays {{literal}}", {}, "{0} stays {literal}"},
        {"unused {0}", {1, 2}, "unused 1"},
        {"{0}", {std::numeric_limits<int32_t>::min()}, "-2,147,483,648"},
        {"{0}", {std::numeric_limits<int64_t>::min()}, "-9,223,372,036,854,775,808"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18,446,744,073,709,551,615"},
        {"{0}", {uint32_t{4000000000u}}, "4,000,000,000"},
        {"{0}", {999}, "999"},
        {"{0}", {0.1f}, "0.1"},  // a float keeps its own shortest form, not the double's
        {"{0}", {1234.5}, "1,234.5"},
        {"{0}", {-0.25}, "-0.25"},
        {"{0:N2}", {1234.567}, "1,234.57"},
        {"{0:n}", {5}, "5.00"},
        {"{0:F1}", {1234.56}, "1234.6"},
        {"{0:F0}", {int64_t{-1234}}, "-1234"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:D}", {1234567}, "1234567"},
        {"{0:N0}", {82.5}, "82"},  // halves to the even neighbour
        {"{0:N0}", {83.5}, "84"},
        {"{0:N0}", {-0.4}, "0"},  // no "-0"
        {"{0}", {"plain text"}, "plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.pattern, c.args), c.expected) << c.pattern;
}

// Each pattern throws, and its message says `expected`.
void expectErrors(const std::vector<FormatCase>& cases) {
    for (const auto& c : cases) {
        try {
            format(c.pattern, c.args);
            // Does not stop the loop, so one pattern that wrongly succeeds does not hide the cases
            // after it.
            ADD_FAILURE() << c.pattern << " did not throw";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.pattern << ": " << e.what();
        }
    }
}

TEST(MessageFormat, MalformedPatternsThrow) {
    // Doubled braces are literals, so in "{{0}" the last brace has nothing to close. Argument
    // numbers must follow the brace directly: even a leading space is refused.
    const std::vector<FormatCase> cases = {
        {"Score: {0", {1}, "'{' is not closed"},
        {"Score: 0}", {1}, "'}' without '{'"},
        {"{{0}", {1}, "'}' without '{'"},
        {"{}", {1}, "argument number"},
        {"{x}", {1}, "argument number"},
        {"{ 0}", {1}, "argument number"},
        {"{0{1}}", {1, 2}, "inside a placeholder"},
        {"{1}", {1}, "argument {1} is missing (1 given)"},
        {"Presents: {0}", {}, "argument {0} is missing"},
        {"{99999999999999999999999}", {1}, "argument number"},
        {"{0:Q}", {1}, "not a number format"},
        {"{0:N21}", {1}, "from 0 to 20"},
        {"{0:N2x}", {1}, "from 0 to 20"},
        {"{0:D}", {1.5}, "whole numbers"},
        {"{0:N2}", {"text"}, "takes no format"},
        {"{0:mm:ss}", {83}, "not a number format"},
        {"{0:mmm}", {83s}, "too many 'm'"},
        {"{0:M min}", {83s}, "'i' is not a time field"},
        {"{0:m'min}", {83s}, "quote is not closed"},
        {"{0:ss\\}", {83s}, "backslash"},
    };
    expectErrors(cases);
}

TEST(MessageFormat, PluralChoicesFollowTheCount) {
    const char* cookies = "{0, plural, =0 {no cookies} one {# cookie} other {# cookies}}";
    // Polish picks its form by the count: 12345 takes "many" and the fraction 1.5 takes "other".
    const NumberFormat polish{",", "\u00a0", 3, 2, PluralRules(PluralRules::Rule::Polish)};
    const char* ciasteczka =
        "{0,plural,one{# ciasteczko}few{# ciasteczka}many{# ciasteczek}other{# ciasteczka}}";
    const std::vector<std::tuple<const char*, std::vector<FormatArg>, NumberFormat, const char*>>
        cases = {
            {cookies, {0}, {}, "no cookies"},  // the exact choice wins over the form
            {cookies, {1}, {}, "1 cookie"},
            {cookies, {uint64_t{2}}, {}, "2 cookies"},
            {cookies, {1234}, {}, "1,234 cookies"},  // '#' groups as "{0}" does
            {cookies, {-1}, {}, "-1 cookie"},
            {cookies, {1.5}, {}, "1.5 cookies"},
            {cookies, {1.0}, {}, "1 cookie"},
            {ciasteczka, {12345}, polish, "12\u00a0345 ciasteczek"},
            {ciasteczka, {1.5}, polish, "1,5 ciasteczka"},
            // A form the text leaves out falls back to "other".
            {"{0, plural, one {# ciasteczko} other {# ciasteczka}}", {5}, polish, "5 ciasteczka"},
            // Choices hold placeholders of their own, and '#' is the innermost count.
            {"{0, plural, one {{1}: # present} other {{1}: # presents, {2, plural, one {# tree} "
             "other {# trees}}}}",
             {3, "Level", 1},
             {},
             "Level: 3 presents, 1 tree"},
            {"# {0, plural, other {{{#}}}} #", {7}, {}, "# {7} #"},
        };
    // In the last case the '#' signs outside the plural stay as they are, while the one inside
    // becomes 7 and the doubled braces around it become single ones.
    for (const auto& [pattern, args, numbers, expected] : cases)
        EXPECT_EQ(format(pattern, args, numbers), expected) << pattern;
}

TEST(MessageFormat, MalformedPluralsThrow) {
    // An "other" choice is required even when the count would match another one, as in the first
    // case. The braces of a choice are parsed as a pattern too, so a missing argument inside it is
    // reported in the usual way.
    const std::vector<FormatCase> cases = {
        {"{0, plural, one {#}}", {1}, "needs an 'other' choice"},
        {"{0, plural, lots {#} other {#}}", {1}, "'lots' is not a plural choice"},
        {"{0, plural, =x {#} other {#}}", {1}, "'=x' is not a plural choice"},
        {"{0, plural, one # other {#}}", {1}, "text in braces"},
        {"{0, plural, other {# cookies}", {1}, "not closed"},
        {"{0, plural, other {# {cookies}", {1}, "not closed"},
        {"{0, select, other {#}}", {1}, "only 'plural'"},
        {"{0, plural other {#}}", {1}, "needs a ','"},
        {"{, plural, other {#}}", {1}, "argument number"},
        {"{1, plural, other {#}}", {1}, "argument {1} is missing"},
        {"{0, plural, other {#}}", {"text"}, "needs a number"},
        {"{0, plural, other {#}}", {83s}, "needs a number"},
        {"{0, plural, other {{1}}}", {1}, "argument {1} is missing"},
    };
    expectErrors(cases);
}

TEST(MessageFormat, PluralsNestOnlySoDeep) {
    // Builds plurals inside plurals; depth 2 gives "{0, plural, other {{0, plural, other {#}}}}".
    const auto nested = [](int depth) {
        std::string p;
        for (int i = 0; i < depth; ++i) p += "{0, plural, other {";
        p += "#";
        for (int i = 0; i < depth; ++i) p += "}}";
        return p;
    };
    // Eight levels are the deepest accepted and nine the first refused, by both functions, so
    // listing placeholders and formatting agree on what is valid.
    EXPECT_EQ(format(nested(8), {3}), "3");
    EXPECT_NO_THROW(placeholdersOf(nested(8)));
    // Deeper is refused, not recursed into until the stack runs out.
    EXPECT_THROW(format(nested(9), {3}), FormatError);
    EXPECT_THROW(placeholdersOf(nested(9)), FormatError);
    // At this depth, parsing to the bottom before checking could exhaust the stack, so the limit
    // has to apply on the way down.
    EXPECT_THROW(placeholdersOf(nested(100000)), FormatError);
}

TEST(MessageFormat, PlaceholdersAreListedInOrder) {
    // Placeholders come in the order of the text, not of their numbers, and the escaped {{2}} is
    // not one of them.
    EXPECT_EQ(placeholdersOf("{1:N2} of {0} and {{2}}"),
              (std::vector<Placeholder>{{1, "N2"}, {0, ""}}));
    // A plural counts once, whatever choices a language makes.
    EXPECT_EQ(placeholdersOf("{1} {0, plural, one {# a {1}} other {# b}}"),
              (std::vector<Placeholder>{{1, ""}, {0, "plural"}}));
    // Choices are checked even though they add no entries: here the plural is never closed, and
    // below a choice holds a placeholder without a number.
    EXPECT_THROW(placeholdersOf("{0, plural, one {#} other {{0}}"), FormatError);
    EXPECT_THROW(placeholdersOf("{0, plural, other {{x}}}"), FormatError);
    EXPECT_TRUE(placeholdersOf("no arguments").empty());
    EXPECT_THROW(placeholdersOf("Score {0"), FormatError);
}

struct SpanCase {
    FormatArg span;
    const char* specifier;
    const char* expected;
};

TEST(MessageFormat, TimeSpans) {
    // Capital letters count the whole span and small ones only the part left over from larger
    // units: 5000 s is 83:20 with M:ss, and 90061 s, a day, an hour, a minute and a second, is 25
    // with HH. The clamped span equals the largest 64-bit count of nanoseconds, about
    // 9223372036.85 s.
    const std::vector<SpanCase> cases = {
        // Game times are rounded by the caller, halves to even: 83.5 s -> 84 s, 82.5 s -> 82 s.
        {std::chrono::seconds(roundToInt64(83.5)), "M:ss", "1:24"},
        {std::chrono::seconds(roundToInt64(82.5)), "M:ss", "1:22"},
        {std::chrono::duration<double>(83.5), "mm:ss", "01:23"},  // fields cut, never round
        {std::chrono::duration<double>(83.5), "ss.f", "23.5"},
        {5000s, "M:ss", "83:20"},
        {3723s, "H:mm:ss", "1:02:03"},
        {3723s, "hh:mm:ss", "01:02:03"},
        {90061s, "d'd 'h'h'", "1d 1h"},
        {90061s, "HH", "25"},
        {90061s, "SSSSSS", "090061"},
        {83s, "m\\m", "1m"},
        {-83s, "M:ss", "-1:23"},
        {83s, "", "00:01:23"},
        {90061s, "", "1.01:01:01"},
        {std::chrono::milliseconds(83250), "", "00:01:23.2500000"},
        {std::chrono::duration<double>(1e300), "",
         "106751.23:47:16.8547758"},  // clamped, not undefined
    };
    for (const auto& c : cases) {
        // An empty specifier must give plain "{0}", which selects the default layout; otherwise
        // the first colon starts the specifier and later ones belong to it, as in "{0:M:ss}".
        const std::string pattern =
            std::string("{0") + (*c.specifier ? ":" : "") + c.specifier + "}";
        EXPECT_EQ(format(pattern, {c.span}), c.expected) << c.specifier;
    }
}

// A file that cannot be opened yields an empty string and no error here. Binary mode keeps the
// bytes as they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped locale data, not a copy of it: a wrong separator there shows here.
TEST(MessageFormat, NumbersFollowTheLocaleData) {
    const auto catalogue = LocaleCatalogue::parse(
        readFile(frost::ContentReader::path("strings/locales.json").string()));
    struct Expected {
        const char* code;
        const char* million;
        const char* thousand;
        const char* fraction;
    };
    const std::vector<Expected> cases = {
        {"en", "1,234,567", "1,234", "1,234.5"},
        {"de", "1.234.567", "1.234", "1.234,5"},
        {"fr", "1\u202F234\u202F567", "1\u202F234", "1\u202F234,5"},
        {"es", "1.234.567", "1234", "1234,5"},  // Spanish and Polish group from five digits
        {"pl", "1\u00A0234\u00A0567", "1234", "1234,5"},
        {"cs", "1\u00A0234\u00A0567", "1\u00A0234", "1\u00A0234,5"},
    };
    // Ties the table to the shipped list: a locale added there fails here until it gets a row of
    // its own.
    ASSERT_EQ(catalogue.locales.size(), cases.size());
    for (const auto& c : cases) {
        const auto it =
            std::find_if(catalogue.locales.begin(), catalogue.locales.end(),
                         [&](const LocaleData& d) { return d.locale.code() == c.code; });
        // Fatal, because the iterator is dereferenced below.
        ASSERT_NE(it, catalogue.locales.end()) << c.code;
        EXPECT_EQ(format("{0}", {1234567}, it->numbers), c.million) << c.code;
        EXPECT_EQ(format("{0}", {1234}, it->numbers), c.thousand) << c.code;
        EXPECT_EQ(format("{0}", {1234.5}, it->numbers), c.fraction) << c.code;
    }
}

}  // namespace
}  // namespace frost
