/*
 * Checks the text form of SaveData and the arithmetic on its counters and level records, without
 * touching a file. Data is built from already split lines or through AddStatistics and
 * SetLevelRecord, and mostly compared as the whole ToString text, so an unwanted change to another
 * line shows as well. Reading is lenient: a line that cannot be used is skipped or partly used,
 * and never stops the rest. The later tests cover records, totals, wrapping and the order of
 * levels.
 */
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <limits>

namespace VELKT {
namespace {

// The complete text of fresh data, with the keys in the order they are written and no level lines.
// Expected and EmptyWithLevels build on it, so a key added to SaveData has to be added here in the
// same place.
const std::string kEmptyText =
    "defeatedSnowmans;0\n"
    "defeatedBossSnowmans;0\n"
    "defeatedSnowmansPistol;0\n"
    "defeatedSnowmansShotGun;0\n"
    "defeatedSnowmansMachineGun;0\n"
    "defeatedSnowmansSniper;0\n"
    "defeatedSnowmansFlare;0\n"
    "mostDefeatedSnowmansSingleFlare;0\n"
    "defeatedSnowmansBubble;0\n"
    "defeatedSnowmansWhileSprinting;0\n"
    "defeatedSnowmansWhileSlowedDown;0\n"
    "defeatedSnowmansWhileSlowMotion;0\n"
    "pickedUpPickups;0\n"
    "presentsTakenToTree;0\n"
    "travelledMeters;0.0000\n";

// The text of fresh data with one value line changed, then the given level lines.
std::string Expected(const std::string& key, const std::string& value,
                     const std::string& levelLines = "") {
    std::string text = kEmptyText;
    // The separator is part of the search, so "defeatedSnowmans" finds its own line and not
    // "defeatedSnowmansPistol". The key must be one of those in kEmptyText: for an unknown key,
    // replace throws std::out_of_range.
    size_t start = text.find(key + ";");
    size_t end = text.find('\n', start);
    // The line end at end is not replaced, so the following lines stay as they are.
    text.replace(start, end - start, key + ";" + value);
    return text + levelLines;
}
std::string EmptyWithLevels(const std::string& levelLines) {
    return kEmptyText + levelLines;
}

TEST(SaveData, EmptyTextForm) {
    SaveData data;
    EXPECT_EQ(data.ToString(), kEmptyText);
    EXPECT_EQ(data.Plays(), 0);
    EXPECT_TRUE(data.IsFirstGame());
}

TEST(SaveData, WritesEveryCounterUnderItsOwnKey) {
    // Distinct values per counter catch a swapped key or field.
    InGameStatistics game;
    uint64_t InGameStatistics::*fields[] = {&InGameStatistics::defeatedSnowmans,
                                            &InGameStatistics::defeatedBossSnowmans,
                                            &InGameStatistics::defeatedSnowmansPistol,
                                            &InGameStatistics::defeatedSnowmansShotGun,
                                            &InGameStatistics::defeatedSnowmansMachineGun,
                                            &InGameStatistics::defeatedSnowmansSniper,
                                            &InGameStatistics::defeatedSnowmansFlare,
                                            &InGameStatistics::mostDefeatedSnowmansSingleFlare,
                                            &InGameStatistics::defeatedSnowmansBubble,
                                            &InGameStatistics::defeatedSnowmansWhileSprinting,
                                            &InGameStatistics::defeatedSnowmansWhileSlowedDown,
                                            &InGameStatistics::defeatedSnowmansWhileSlowMotion,
                                            &InGameStatistics::pickedUpPickups,
                                            &InGameStatistics::presentsTakenToTree};
    uint64_t value = 101;
    for (auto field : fields) game.*field = value++;
    SaveData data;
    data.AddStatistics(&game, 12.5f);
    data.SetLevelRecord(2, 6350, 412.5f);
    EXPECT_EQ(data.ToString(),
              "defeatedSnowmans;101\n"
              "defeatedBossSnowmans;102\n"
              "defeatedSnowmansPistol;103\n"
              "defeatedSnowmansShotGun;104\n"
              "defeatedSnowmansMachineGun;105\n"
              "defeatedSnowmansSniper;106\n"
              "defeatedSnowmansFlare;107\n"
              "mostDefeatedSnowmansSingleFlare;108\n"
              "defeatedSnowmansBubble;109\n"
              "defeatedSnowmansWhileSprinting;110\n"
              "defeatedSnowmansWhileSlowedDown;111\n"
              "defeatedSnowmansWhileSlowMotion;112\n"
              "pickedUpPickups;113\n"
              "presentsTakenToTree;114\n"
              "travelledMeters;12.5000\n"
              "level;2;1;6350;412.5000;6350;412.5000\n");
    // The getters are checked against the same distinct values, as a getter could return a
    // neighbouring counter while the text is right.
    EXPECT_EQ(data.DefeatedSnowmans(), 101u);
    EXPECT_EQ(data.MostDefeatedSnowmansSingleFlare(), 108u);
    EXPECT_EQ(data.PresentsTakenToTree(), 114u);
}

struct SaveDataReadCase {
    const char* name;
    // Lines as they are after splitting at LF, so a file with CR LF line ends still has a CR at
    // the end of each.
    std::vector<std::string> lines;
    std::string expectedText;  // ToString of what was read
};

class SaveDataReading : public ::testing::TestWithParam<SaveDataReadCase> {};

// Writing the data out again shows both what was taken from the lines and that everything else
// kept its starting value.
TEST_P(SaveDataReading, ReadsAsExpected) {
    EXPECT_EQ(SaveData(GetParam().lines).ToString(), GetParam().expectedText);
}

// A counter line that does not parse leaves the value read before it: 5 followed by -3 stays 5.
// Keys must match exactly, including case and spaces. A level line needs seven pieces to fill its
// fields; with fewer, a valid id still creates a record of zeros. With all seven, a bad field
// becomes 0 by itself and the others are kept, but a bad id drops the line. A second line for a
// level replaces the first one's values and keeps its place, as level 3 does ahead of level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataReading,
    ::testing::Values(
        SaveDataReadCase{"EmptyText", {""}, kEmptyText},
        SaveDataReadCase{"BlankLines", {"", "  ", "\t", "\r"}, kEmptyText},
        SaveDataReadCase{"NegativeCounterKeepsItsValue",
                         {"defeatedSnowmans;5", "defeatedSnowmans;-3"},
                         Expected("defeatedSnowmans", "5")},
        SaveDataReadCase{
            "TooLargeCounterKeepsItsValue", {"pickedUpPickups;18446744073709551616"}, kEmptyText},
        SaveDataReadCase{
            "CounterTakesTheLastValueThatParses",
            {"presentsTakenToTree;4", "presentsTakenToTree;x", "presentsTakenToTree; +9 "},
            Expected("presentsTakenToTree", "9")},
        SaveDataReadCase{"CapitalisedKeyIsIgnored", {"DefeatedSnowmans;5"}, kEmptyText},
        SaveDataReadCase{"KeyWithoutSeparatorIsIgnored", {"defeatedSnowmans"}, kEmptyText},
        SaveDataReadCase{"KeyIsNotTrimmed", {" defeatedSnowmans;5"}, kEmptyText},
        SaveDataReadCase{
            "ExtraPiecesAreIgnored", {"defeatedSnowmans;5;6"}, Expected("defeatedSnowmans", "5")},
        SaveDataReadCase{"TravelledMetersWithPoint",
                         {"travelledMeters;1234.5678"},
                         Expected("travelledMeters", "1234.5678")},
        SaveDataReadCase{"TravelledMetersWithComma",
                         {"travelledMeters;1234,5678"},
                         Expected("travelledMeters", "1234.5678")},
        SaveDataReadCase{"LevelLineWithOnlyItsId",
                         {"level;1"},
                         EmptyWithLevels("level;1;0;0;0.0000;0;0.0000\n")},
        SaveDataReadCase{"LevelLineWithBadIdIsSkipped", {"level;one;3;4;5;6;7"}, kEmptyText},
        SaveDataReadCase{"LevelLineWithABadField",
                         {"level;0;3;best;10.5;30;40.0"},
                         EmptyWithLevels("level;0;3;0;10.5000;30;40.0000\n")},
        SaveDataReadCase{"LevelLineWithSixPiecesStaysEmpty",
                         {"level;4;3;100;10.5;30"},
                         EmptyWithLevels("level;4;0;0;0.0000;0;0.0000\n")},
        SaveDataReadCase{"LevelLineWrittenUnderACommaLocale",
                         {"level;2;14;6350;412,5000;51200;3800,2500"},
                         EmptyWithLevels("level;2;14;6350;412.5000;51200;3800.2500\n")},
        SaveDataReadCase{"SecondLineOfALevelWinsAndKeepsThePlace",
                         {"level;3;1;10;1;10;1", "level;1;2;20;2;40;4", "level;3;5;50;5;250;25"},
                         EmptyWithLevels("level;3;5;50;5.0000;250;25.0000\n"
                                         "level;1;2;20;2.0000;40;4.0000\n")},
        SaveDataReadCase{"LinesEndedByCrLf",
                         {"defeatedSnowmans;7\r", "level;0;1;2;3;4;5\r"},
                         Expected("defeatedSnowmans", "7", "level;0;1;2;3.0000;4;5.0000\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveData, ReadingKeepsTheFileOrderAndAppendsNewLevels) {
    SaveData data({"level;3;1;1;1;1;1", "level;0;1;1;1;1;1"});
    // Level 2 is new and goes to the end, while playing level 0 again must not move it: the order
    // becomes 3, 0, 2.
    data.SetLevelRecord(2, 5, 5);
    data.SetLevelRecord(0, 5, 5);
    std::string text = data.ToString();
    size_t three = text.find("level;3;"), zero = text.find("level;0;"), two = text.find("level;2;");
    // Only level 2 needs this check. npos is the largest size_t, so if level 3 or 0 were missing,
    // one of the comparisons below would fail anyway.
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(three, zero);
    EXPECT_LT(zero, two);
}

// The best score and best time may come from different games: 100 from the first and 90 seconds
// from the second. The totals add up both games, 100 + 80 = 180 points and 60 + 90 = 150 seconds.
TEST(SaveData, LevelRecordsKeepIndependentMaxima) {
    SaveData data;
    data.SetLevelRecord(0, 100, 60);
    data.SetLevelRecord(0, 80, 90);
    auto record = data.GetLevelRecord(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->played, 2);
    EXPECT_EQ(record->scoreRecord, 100);
    EXPECT_EQ(record->timeRecord, 90.0f);
    EXPECT_EQ(record->totalScore, 180);
    EXPECT_EQ(record->totalTime, 150.0);

    data.SetLevelRecord(1, -5, 0.25f);  // a new record starts at 0, above a negative score
    EXPECT_EQ(data.GetLevelRecord(1)->scoreRecord, 0);
    EXPECT_EQ(data.GetLevelRecord(1)->timeRecord, 0.25f);
    EXPECT_EQ(data.Plays(), 3);
    // The negative score does count towards the total, 180 - 5 = 175, even though it sets no
    // record.
    EXPECT_EQ(data.TotalScore(), 175);
    EXPECT_EQ(data.TotalTime(), 150.25);
    EXPECT_FALSE(data.IsFirstGame());
}

// A tie changes neither record, but the game still counts as played.
TEST(SaveData, EqualScoreOrTimeLeavesTheRecord) {
    SaveData data({"level;0;1;100;60.0;100;60.0"});
    data.SetLevelRecord(0, 100, 60);
    auto record = data.GetLevelRecord(0);
    EXPECT_EQ(record->scoreRecord, 100);
    EXPECT_EQ(record->timeRecord, 60.0f);
    EXPECT_EQ(record->played, 2);
}

// A file can hold counters at their limits, and one more game must not break on them. The int64_t
// maximum plus 1 becomes the minimum, and the uint64_t maximum plus 2 becomes 1. Signed overflow
// is undefined in C++, so an ordinary int64_t addition does not guarantee this result.
TEST(SaveData, CountersFromAFileWrapInsteadOfOverflowing) {
    SaveData data({"level;0;9223372036854775807;0;0;9223372036854775807;0",
                   "defeatedSnowmans;18446744073709551615"});
    data.SetLevelRecord(0, 1, 1);
    EXPECT_EQ(data.GetLevelRecord(0)->played, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(data.GetLevelRecord(0)->totalScore, std::numeric_limits<int64_t>::min());
    InGameStatistics game;
    game.defeatedSnowmans = 2;
    data.AddStatistics(&game, 0);
    EXPECT_EQ(data.DefeatedSnowmans(), 1u);
}

// Counters are summed over games, 7 + 7 = 14 for the flare, but the best single flare is a
// maximum: a later 4 leaves the 7 and a later 9 replaces it.
TEST(SaveData, AddStatisticsSumsAndKeepsTheBestFlare) {
    SaveData data;
    InGameStatistics game;
    game.defeatedSnowmans = 10;
    game.defeatedSnowmansFlare = 7;
    game.mostDefeatedSnowmansSingleFlare = 7;
    data.AddStatistics(&game, 100.25f);
    game.mostDefeatedSnowmansSingleFlare = 4;
    data.AddStatistics(&game, 0.5f);
    EXPECT_EQ(data.DefeatedSnowmans(), 20u);
    EXPECT_EQ(data.DefeatedSnowmansFlare(), 14u);
    EXPECT_EQ(data.MostDefeatedSnowmansSingleFlare(), 7u);
    game.mostDefeatedSnowmansSingleFlare = 9;
    data.AddStatistics(&game, 0);
    EXPECT_EQ(data.MostDefeatedSnowmansSingleFlare(), 9u);
    EXPECT_DOUBLE_EQ(data.TravelledMeters(), 100.75);

    std::string before = data.ToString();
    // Without statistics the whole call is ignored, so the 50 metres are not added either.
    data.AddStatistics(nullptr, 50);
    EXPECT_EQ(data.ToString(), before);
}

TEST(SaveData, GetLevelRecordIsACopy) {
    SaveData data;
    EXPECT_FALSE(data.GetLevelRecord(2));
    data.SetLevelRecord(2, 10, 5);
    std::string before = data.ToString();
    // Changing the returned record must not reach the stored one; SetLevelRecord is the way to
    // change it.
    auto copy = data.GetLevelRecord(2);
    copy->played = 99;
    copy->scoreRecord = 99;
    EXPECT_EQ(data.ToString(), before);
    EXPECT_FALSE(data.GetLevelRecord(3));
}

TEST(SaveData, ExampleLevelLine) {
    // The pieces after the key are the level's id, plays, best score, best time, total score and
    // total time. Only the two times are written with four decimals.
    SaveData data({"level;2;14;6350;412.5;51200;3800.25"});
    EXPECT_EQ(data.ToString(), EmptyWithLevels("level;2;14;6350;412.5000;51200;3800.2500\n"));
}

}  // namespace
}  // namespace VELKT
