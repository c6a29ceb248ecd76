/*
 * Checks how UpgradesData reads "key;value" lines into a cookie count and eleven upgrade levels,
 * and writes them back as text. Levels are reached by kind number or by a named getter, and both
 * must agree with the order of the lines in ToString(). Lines that cannot be used are skipped
 * without disturbing the values already read.
 */
#include "game/persistence/UpgradesData.h"

#include <gtest/gtest.h>

namespace VELKT {
namespace {

// The position is the kind number that GetUpgrade and IncreaseUpgrade take, so kKeys[5] is
// machineGun. The order must match the class, with one key for each of KIND_COUNT kinds.
const char* const kKeys[] = {"santa",  "lantern", "presents", "pistol", "shotgun", "machineGun",
                             "sniper", "flare",   "bubble",   "fire",   "animals"};

TEST(UpgradesData, FreshDataText) {
    UpgradesData data;
    EXPECT_EQ(data.ToString(),
              "cookies;0\nsanta;0\nlantern;0\npresents;0\npistol;0\nshotgun;0\nmachineGun;0\n"
              "sniper;0\nflare;0\nbubble;0\nfire;0\nanimals;0\n");
    EXPECT_EQ(data.TotalUpgrades(), 0);
}

TEST(UpgradesData, EachKeyReadsIntoItsKind) {
    for (int kind = 0; kind < UpgradesData::KIND_COUNT; ++kind) {
        // kind + 3 is nonzero and different for each kind, so a value in the wrong slot shows up:
        // machineGun, kind 5, must read 8 while the others stay 0.
        UpgradesData data({std::string(kKeys[kind]) + ";" + std::to_string(kind + 3)});
        for (int other = 0; other < UpgradesData::KIND_COUNT; ++other)
            EXPECT_EQ(data.GetUpgrade(other), other == kind ? kind + 3 : 0) << kKeys[kind];
        EXPECT_EQ(data.Cookies, 0);
    }
    UpgradesData all({"santa;1", "lantern;2", "presents;3", "pistol;4", "shotgun;5", "machineGun;6",
                      "sniper;7", "flare;8", "bubble;9", "fire;10", "animals;11"});
    EXPECT_EQ((std::vector<int32_t>{all.Santa(), all.Lantern(), all.Presents(), all.Pistol(),
                                    all.Shotgun(), all.MachineGun(), all.Sniper(), all.Flare(),
                                    all.Bubble(), all.Fire(), all.Animals()}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(all.TotalUpgrades(), 66);
}

// Input lines with the three values expected from them; the other levels are not checked.
struct UpgradesReadCase {
    const char* name;
    std::vector<std::string> lines;
    int32_t cookies;
    int32_t sniper;
    int32_t santa;
};

class UpgradesReading : public ::testing::TestWithParam<UpgradesReadCase> {};

TEST_P(UpgradesReading, ReadsAsExpected) {
    UpgradesData data(GetParam().lines);
    EXPECT_EQ(data.Cookies, GetParam().cookies);
    EXPECT_EQ(data.Sniper(), GetParam().sniper);
    EXPECT_EQ(data.Santa(), GetParam().santa);
}

// Spaces around a number and a trailing carriage return are accepted, and a third piece is
// ignored, so "cookies;120;9" reads 120. 2147483648 is one above the int32_t maximum, so that line
// is skipped and cookies stay 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradesReading,
    ::testing::Values(
        UpgradesReadCase{"Empty", {""}, 0, 0, 0},
        UpgradesReadCase{
            "LaterUnparsableValueKeepsTheEarlierOne", {"sniper;3", "sniper;three"}, 0, 3, 0},
        UpgradesReadCase{"LastParsingValueWins", {"sniper;3", "sniper; 5 "}, 0, 5, 0},
        UpgradesReadCase{"KeyIsCaseSensitive", {"Santa;4"}, 0, 0, 0},
        UpgradesReadCase{"KeyWithoutSeparator", {"cookies"}, 0, 0, 0},
        UpgradesReadCase{"EmptyValue", {"cookies;"}, 0, 0, 0},
        UpgradesReadCase{
            "NegativeAndLargeLevelsStay", {"sniper;-1", "santa;2147483647"}, 0, -1, 2147483647},
        UpgradesReadCase{"OutOfRangeValueIsSkipped", {"cookies;2147483648"}, 0, 0, 0},
        UpgradesReadCase{
            "ExtraPiecesAndUnknownKeys", {"cookies;120;9", "dragon;5", "santa;2\r"}, 120, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradesData, OnlyKnownKindsChange) {
    UpgradesData data;
    data.IncreaseUpgrade(5);
    data.IncreaseUpgrade(5);
    // Valid kinds are 0 to 10, so 11 and -1 are the nearest numbers outside and must change
    // nothing.
    data.IncreaseUpgrade(11);
    data.IncreaseUpgrade(-1);
    EXPECT_EQ(data.MachineGun(), 2);
    EXPECT_EQ(data.TotalUpgrades(), 2);
    EXPECT_EQ(data.GetUpgrade(5), 2);
    EXPECT_EQ(data.GetUpgrade(11), 0);
    EXPECT_EQ(data.GetUpgrade(-1), 0);
}

TEST(UpgradesData, LevelsWrapAtTheTopInsteadOfOverflowing) {
    UpgradesData data({"fire;2147483647", "animals;1"});
    data.IncreaseUpgrade(9);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // direct int literal.
    EXPECT_EQ(data.Fire(), -2147483647 - 1);
    // The wrapped level plus the one for animals: -2147483648 + 1.
    EXPECT_EQ(data.TotalUpgrades(), -2147483647);
}

TEST(UpgradesData, TextIsAlwaysTheTwelveLinesInOrder) {
    // Input order does not matter, unknown lines are dropped and kinds without a line are written
    // as 0; the negative cookie count is kept.
    UpgradesData data({"animals;4", "junk", "cookies;-20", "machineGun;2", "extra;line"});
    EXPECT_EQ(data.ToString(),
              "cookies;-20\nsanta;0\nlantern;0\npresents;0\npistol;0\nshotgun;0\nmachineGun;2\n"
              "sniper;0\nflare;0\nbubble;0\nfire;0\nanimals;4\n");
}

}  // namespace
}  // namespace VELKT
