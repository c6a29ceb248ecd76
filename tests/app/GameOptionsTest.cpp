/*
 * Checks GameOptions::parse from three sides: a long valid command line, the graphics switches,
 * and lines that must be refused with an exact message. The tests go through one helper that turns
 * a list of words into argc and argv. Each case starts from a fresh GameOptions, so no setting
 * carries over from the one before.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

using snowball::GameOptions;
using Parsed = GameOptions::Parsed;

namespace {

// Puts a program name in front, as a real argv has one. The pointers borrow from args, which as a
// by-value parameter lives until the parse call has returned.
Parsed parse(std::vector<std::string> args, GameOptions& o, std::string& error) {
    std::vector<const char*> argv{"snowball-siege"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return GameOptions::parse(int(argv.size()), argv.data(), o, error);
}

}  // namespace

TEST(GameOptions, EveryDocumentedOptionIsRead) {
    GameOptions o;
    std::string error;
    ASSERT_EQ(parse({"--headless",
                     "--level",
                     "2",
                     "--autoplay",
                     "--seed",
                     "7",
                     "--max-game-seconds",
                     "300",
                     "--data-dir",
                     "d",
                     "--screenshot",
                     "s.png",
                     "--frames",
                     "9",
                     "--json",
                     "--time-of-day",
                     "0.75",
                     "--width",
                     "540",
                     "--height",
                     "960",
                     "--fullscreen"},
                    o, error),
              Parsed::Run)
        << error;
    EXPECT_TRUE(o.headless && o.autoplay && o.json && o.fullscreen);
    EXPECT_EQ(o.level, "2");
    // Compared as an optional, so a seed that was never set fails the check instead of passing for
    // some default number.
    EXPECT_EQ(o.seed, std::optional<uint64_t>(7));
    EXPECT_DOUBLE_EQ(o.maxGameSeconds, 300);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 9);
    EXPECT_DOUBLE_EQ(o.timeOfDay, 0.75);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    // Four plain switches and nine options with a value give 4 + 9 * 2 = 22 words. The program
    // name is not among them, which the check of the first word confirms.
    EXPECT_EQ(o.arguments.size(), 22u);
    EXPECT_EQ(o.arguments.front(), "--headless");
}

TEST(GameOptions, GraphicsSwitchesAreParsedHereAndTheLaterReflectionSwitchWins) {
    struct Case {
        std::vector<std::string> args;
        bool noShadows, noFog, noPost, noReflection, forceReflection, native;
    };
    // The flags stand in the order of the struct's fields. The last two cases hold the same two
    // switches in opposite order: the later one must be set and the earlier one cleared, so both
    // flags are checked each time.
    const Case cases[] = {
        {{}, false, false, false, false, false, false},
        {{"--no-shadows", "--no-postprocess"}, true, false, true, false, false, false},
        {{"--no-volumetricfog", "--force-native"}, false, true, false, false, false, true},
        {{"--force-realtimereflection", "--no-realtimereflection"},
         false,
         false,
         false,
         true,
         false,
         false},
        {{"--no-realtimereflection", "--force-realtimereflection"},
         false,
         false,
         false,
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        GameOptions o;
        std::string error;
        ASSERT_EQ(parse(c.args, o, error), Parsed::Run) << error;
        const VELKT::CommandLineGraphics& g = o.graphics;
        EXPECT_EQ(g.noShadows, c.noShadows);
        EXPECT_EQ(g.noVolumetricFog, c.noFog);
        EXPECT_EQ(g.noPostProcess, c.noPost);
        EXPECT_EQ(g.noRealTimeReflection, c.noReflection);
        EXPECT_EQ(g.forceRealTimeReflection, c.forceReflection);
        EXPECT_EQ(g.forceNative, c.native);
        // The table the tests use gives the same as the parser.
        const VELKT::CommandLineGraphics same = VELKT::CommandLineGraphics::From(c.args);
        EXPECT_EQ(same.noShadows, g.noShadows);
        EXPECT_EQ(same.noRealTimeReflection, g.noRealTimeReflection);
        EXPECT_EQ(same.forceRealTimeReflection, g.forceRealTimeReflection);
    }
}

TEST(GameOptions, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The first three show that names must match exactly: case counts, the dashes are required and
    // "=value" is not split off. "nan" and "inf" are there because they can be read as numbers yet
    // are not finite, and "2" is finite but above the range.
    const Case cases[] = {
        {{"--No-Shadows"}, "unknown option: --No-Shadows"},
        {{"no-shadows"}, "unknown option: no-shadows"},
        {{"--no-shadows=1"}, "unknown option: --no-shadows=1"},
        {{"--max-game-seconds", "nan"}, "--max-game-seconds needs a finite number of at least 0"},
        {{"--max-game-seconds", "inf"}, "--max-game-seconds needs a finite number of at least 0"},
        {{"--time-of-day", "nan"}, "--time-of-day needs a finite number from 0 to 1"},
        {{"--time-of-day", "2"}, "--time-of-day needs a finite number from 0 to 1"},
        {{"--data-dir", ""}, "--data-dir needs a value that is not empty"},
        {{"--level", "1", "--scene", "Startup"}, "--level and --scene exclude each other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        GameOptions o;
        // No case passes --frames, so a value other than 42 afterwards would mean that parse had
        // overwritten the caller's options before refusing the line.
        o.frames = 42;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), Parsed::Error);
        EXPECT_EQ(error, c.says);
        EXPECT_EQ(o.frames, 42) << "a refused command line leaves the options alone";
    }
    GameOptions o;
    std::string error;
    // Help is a result of its own, neither Run nor Error, and it is returned even though a valid
    // option comes first.
    EXPECT_EQ(parse({"--headless", "--help"}, o, error), Parsed::Help);
    for (const char* row :
         {"--max-game-seconds T", "--no-realtimereflection", "--force-native", "--help"})
        EXPECT_NE(GameOptions::usage().find(row), std::string::npos) << row;
}
