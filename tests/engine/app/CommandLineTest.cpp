/*
 * Parses argument lists against a table holding flags, text, whole numbers, counts and bounded
 * reals, and checks the values, the outcome and the error text. Table binds each option to one of
 * its own fields or to a callback, parse fills them in, and the tests read them back. Arguments
 * are taken from left to right, and the first bad one, or a request for help, decides the outcome.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using frost::CommandLine;
using Outcome = CommandLine::Outcome;

namespace {

// An option table with one entry of each kind, and argv built from a list.
struct Table {
    bool fast = false;
    std::string name;
    // Stays empty until a seed is read, so a seed of 0 can be told from no seed.
    std::optional<uint64_t> seed;
    int count = 0;
    double fraction = -1, seconds = 0;
    std::vector<std::string> order;
    CommandLine cl{"tool"};

    // The options keep references to this object's fields and the callbacks capture this, so a
    // Table has to stay where it was built. A copy's parser would still write into the first one.
    Table() {
        cl.flag("--fast", "go fast", fast);
        cl.flag("--left", "lean left", [this] { order.push_back("left"); });
        cl.flag("--right", "lean right", [this] { order.push_back("right"); });
        cl.text("--name", "NAME", "a name", name);
        cl.whole("--seed", "S", "a seed", seed);
        cl.positive("--count", "N", "a count", count);
        cl.real("--fraction", "F", "a fraction", fraction, 0, 1);
        // An infinite upper bound means there is no limit, but infinity itself is still refused as
        // a value. The error then says "at least 0" and names no range.
        cl.real("--seconds", "T", "a time", seconds, 0, std::numeric_limits<double>::infinity());
    }
    Outcome parse(std::vector<std::string> args, std::string& error) {
        // The first entry is the program's name, which the parser does not treat as an option. The
        // other pointers look into args, which lives until parse has returned.
        std::vector<const char*> argv{"tool"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        return cl.parse(int(argv.size()), argv.data(), error);
    }
};

}  // namespace

TEST(CommandLine, ValuesOfEachKindAreRead) {
    Table t;
    std::string error;
    // The seed is the largest 64-bit unsigned value, so reading it through a signed or floating
    // type would lose it.
    ASSERT_EQ(t.parse({"--fast", "--name", "x", "--seed", "18446744073709551615", "--count", "3",
                       "--fraction", "0.25", "--seconds", "1e3", "--right", "--left"},
                      error),
              Outcome::Run)
        << error;
    EXPECT_TRUE(t.fast);
    EXPECT_EQ(t.name, "x");
    EXPECT_EQ(t.seed, std::optional<uint64_t>(18446744073709551615ull));
    EXPECT_EQ(t.count, 3);
    EXPECT_DOUBLE_EQ(t.fraction, 0.25);
    EXPECT_DOUBLE_EQ(t.seconds, 1000);
    EXPECT_EQ(t.order, (std::vector<std::string>{"right", "left"})) << "flags run in argv order";
}

TEST(CommandLine, BadInputIsAnErrorThatSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Option names must match exactly in case and dashes, and a value cannot be joined on with an
    // equals sign. Values must be used up whole (12x fails) and must fit their type: 99999999999
    // is too large for an int, and 1e999 for a double.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"-fast"}, "unknown option: -fast"},
        {{"--FAST"}, "unknown option: --FAST"},
        {{"--fast=1"}, "unknown option: --fast=1"},
        {{"--name"}, "--name needs a value"},
        {{"--name", ""}, "--name needs a value that is not empty"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--count", "0"}, "--count needs a positive whole number"},
        {{"--count", "99999999999"}, "--count needs a positive whole number"},
        {{"--fraction", "1.5"}, "--fraction needs a finite number from 0 to 1"},
        {{"--fraction", "nan"}, "--fraction needs a finite number from 0 to 1"},
        {{"--seconds", "nan"}, "--seconds needs a finite number of at least 0"},
        {{"--seconds", "inf"}, "--seconds needs a finite number of at least 0"},
        {{"--seconds", "-infinity"}, "--seconds needs a finite number of at least 0"},
        {{"--seconds", "1e999"}, "--seconds needs a finite number of at least 0"},
        {{"--seconds", "-1"}, "--seconds needs a finite number of at least 0"},
        {{"--seconds", ""}, "--seconds needs a finite number of at least 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A new table for each case keeps values from an earlier parse out of the next one.
        Table t;
        std::string error;
        EXPECT_EQ(t.parse(c.args, error), Outcome::Error);
        EXPECT_EQ(error, c.says);
    }
}

TEST(CommandLine, HelpWinsOverWhatFollowsAndUsageListsTheTable) {
    Table t;
    std::string error;
    // Help is returned at the second argument, so the unknown option after it is never reached.
    EXPECT_EQ(t.parse({"--fast", "--help", "--bogus"}, error), Outcome::Help);
    EXPECT_EQ(t.parse({"--bogus", "--help"}, error), Outcome::Error) << "read in order";
    const std::string usage = t.cl.usage();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(usage.rfind("usage: tool [options]\n", 0), 0u) << usage;
    for (const char* row : {"--help", "--fast", "--name NAME", "--seconds T", "a fraction"})
        EXPECT_NE(usage.find(row), std::string::npos) << row;
}
