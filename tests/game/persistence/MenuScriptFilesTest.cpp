/*
 * Saves and loads the records and upgrades files end to end through MenuScript, inside the
 * fixture's own folder. A test builds data, saves it, then either loads it back or looks at the
 * raw bytes on disk. Results are mostly compared through ToString, so getting kFreshRecords or
 * kFreshUpgrades back means that nothing was taken from the file. Damaged, missing or foreign
 * input has to end as such empty data in the Load calls, while GetDecryptedString throws for it.
 */
#include "tests/game/persistence/MenuScriptFixture.h"

#include "engine/platform/AtomicFile.h"
#include "game/persistence/SaveFileEnvelope.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/TextSplit.h"

#include <limits>
#include <random>
#include <span>

namespace VELKT::UI::Menu {
namespace {

// Data chosen for its edges: a counter at the uint64_t maximum, a negative score, and a time of
// 0.00004 that four decimals write as 0.0000. Level 3 is played twice, so it ends with 2 plays and
// a total score of 6350 + 51200 = 57550. The levels are first seen in the order 3, 0, 1, which the
// saved text has to keep.
SaveData PlayedData() {
    SaveData data;
    InGameStatistics game;
    game.defeatedSnowmans = std::numeric_limits<uint64_t>::max();
    game.defeatedSnowmansSniper = 17;
    game.mostDefeatedSnowmansSingleFlare = 4;
    game.presentsTakenToTree = 3;
    data.AddStatistics(&game, 12345.678f);
    data.SetLevelRecord(3, 6350, 412.123456f);
    data.SetLevelRecord(0, -20, 0.00004f);
    data.SetLevelRecord(3, 51200, 3800.25f);
    data.SetLevelRecord(1, 7, 1e7f);
    return data;
}

// The lines cover negative counts and the int32_t maximum. IncreaseUpgrade(0) adds a change made
// after parsing: UpgradesLoadBackEqual expects Santa() to be 1 although no line here sets it.
UpgradesData BoughtUpgrades() {
    UpgradesData data({"cookies;-3", "sniper;6", "fire;2147483647", "lantern;-1"});
    data.IncreaseUpgrade(0);
    return data;
}

const std::string kFreshRecords = SaveData().ToString();
const std::string kFreshUpgrades = UpgradesData().ToString();

TEST_F(MenuScriptTest, MissingFilesLoadAsEmptyData) {
    EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), kFreshRecords);
    EXPECT_EQ(MenuScript::LoadUpgradesFile().ToString(), kFreshUpgrades);
    EXPECT_TRUE(MenuScript::LoadRecordsFile().IsFirstGame());
}

TEST_F(MenuScriptTest, RecordsLoadBackEqualWithinFourDecimals) {
    const SaveData saved = PlayedData();
    MenuScript::SaveRecordsFile(saved);
    const SaveData loaded = MenuScript::LoadRecordsFile();

    EXPECT_EQ(loaded.DefeatedSnowmans(), saved.DefeatedSnowmans());
    EXPECT_EQ(loaded.DefeatedSnowmansSniper(), 17u);
    EXPECT_EQ(loaded.MostDefeatedSnowmansSingleFlare(), 4u);
    EXPECT_EQ(loaded.PresentsTakenToTree(), 3u);
    // 5e-5 is half a unit of the fourth decimal, the largest error that rounding to four decimals
    // can add.
    EXPECT_NEAR(loaded.TravelledMeters(), saved.TravelledMeters(), 5e-5);
    for (int32_t level : {3, 0, 1}) {
        auto a = saved.GetLevelRecord(level);
        auto b = loaded.GetLevelRecord(level);
        ASSERT_TRUE(b) << level;
        EXPECT_EQ(b->played, a->played);
        EXPECT_EQ(b->scoreRecord, a->scoreRecord);
        // A float holds about seven digits, so the tolerance grows with times above 1000: 5e-5 for
        // level 0, but 5e-5 * 10000 = 0.5 for the 1e7 of level 1.
        EXPECT_NEAR(b->timeRecord, a->timeRecord, 5e-5 * std::max(1.0f, a->timeRecord / 1e3f));
        EXPECT_EQ(b->totalScore, a->totalScore);
        EXPECT_NEAR(b->totalTime, a->totalTime, 5e-5);
    }
    // Level 2 was never played, so it must come back as absent and not as a record of zeros.
    EXPECT_FALSE(loaded.GetLevelRecord(2));
    EXPECT_EQ(loaded.ToString(), saved.ToString());  // same text, same level order
}

TEST_F(MenuScriptTest, UpgradesLoadBackEqual) {
    MenuScript::SaveUpgradesFile(BoughtUpgrades());
    UpgradesData loaded = MenuScript::LoadUpgradesFile();
    EXPECT_EQ(loaded.ToString(), BoughtUpgrades().ToString());
    EXPECT_EQ(loaded.Santa(), 1);
    EXPECT_EQ(loaded.Lantern(), -1);
}

// Looks at the bytes on disk: whole 16-byte blocks, no readable key names, and no temporary file
// left beside the target after a finished save.
TEST_F(MenuScriptTest, WrittenFilesAreWholeBlocksOfCipherText) {
    MenuScript::SaveRecordsFile(PlayedData());
    MenuScript::SaveUpgradesFile(UpgradesData());
    for (const char* name : {"records", "upgrades"}) {
        std::string bytes = ReadAll(File(name));
        EXPECT_GE(bytes.size(), 16u) << name;
        EXPECT_EQ(bytes.size() % 16, 0u) << name;
        EXPECT_EQ(bytes.find("cookies"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("defeated"), std::string::npos) << name;
        EXPECT_TRUE(frost::AtomicFile::temporariesOf(File(name)).empty());
    }
    // A text that already fills one block still takes a second one in the file, 16 bytes becoming
    // 32.
    MenuScript::SaveEncrypted(std::string(16, 'x'), File("sixteen"));
    EXPECT_EQ(ReadAll(File("sixteen")).size(), 32u);
}

// Blank means empty or white space only. Such a text must neither replace an existing file nor
// create a new one.
TEST_F(MenuScriptTest, BlankTextLeavesTheFileUntouched) {
    MenuScript::SaveRecordsFile(PlayedData());
    const std::string before = ReadAll(File("records"));
    for (const char* blank : {"", " ", "\n\n", "\t \r\n"}) {
        MenuScript::SaveEncrypted(blank, File("records"));
        EXPECT_EQ(ReadAll(File("records")), before);
        MenuScript::SaveEncrypted(blank, File("never-written"));
        EXPECT_FALSE(std::filesystem::exists(File("never-written")));
    }
}

// Lengths 0 to 64 take in the empty file, broken blocks, and the whole blocks at 16, 32, 48 and
// 64, where the length alone gives no reason to refuse. The fixed seed makes a failing length
// repeatable.
TEST_F(MenuScriptTest, FilesOfEveryLengthWithRandomBytesLoadAsEmptyData) {
    std::mt19937 random(20261224);
    for (size_t length = 0; length <= 64; ++length) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        WriteAll(File("records"), bytes);
        WriteAll(File("upgrades"), bytes);
        EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), kFreshRecords) << length;
        EXPECT_EQ(MenuScript::LoadUpgradesFile().ToString(), kFreshUpgrades) << length;
    }
}

TEST_F(MenuScriptTest, AnotherKeyReadsNothing) {
    MenuScript::SaveRecordsFile(PlayedData());
    MenuScript::SaveUpgradesFile(BoughtUpgrades());
    SaveFileCrypto other = SaveFileCrypto::Shipped();
    // One flipped bit is enough to make it another key.
    other.key[7] ^= 0x40;
    MenuScript::SetSaveFileCrypto(other);
    EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), kFreshRecords);
    EXPECT_EQ(MenuScript::LoadUpgradesFile().ToString(), kFreshUpgrades);
}

// The level reads and writes through SaveFiles, the menu through its own names:
// both reach the same files, under the one key set on either side.
TEST_F(MenuScriptTest, TheMenusNamesAndTheLevelsShareFilesAndKey) {
    SaveFileCrypto other = SaveFileCrypto::Shipped();
    other.key[3] ^= 0x11;
    // Decrypts the raw file with the expected key directly, so the check depends on neither
    // class's own loading code.
    auto open = [&](const char* name) {
        const std::string bytes = ReadAll(File(name));
        return SaveFileEnvelope::Open(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), other);
    };
    const std::string records = PlayedData().ToString(), upgrades = BoughtUpgrades().ToString();
    // Each round sets the key through one class only, saves one file through each class, and loads
    // each file through the class that did not write it.
    for (auto* setKey : {&MenuScript::SetSaveFileCrypto, &SaveFiles::SetSaveFileCrypto}) {
        setKey(other);
        SaveFiles::SaveRecordsFile(PlayedData());
        MenuScript::SaveUpgradesFile(BoughtUpgrades());
        EXPECT_EQ(open("records"), records);
        EXPECT_EQ(open("upgrades"), upgrades);
        EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), records);
        EXPECT_EQ(SaveFiles::LoadUpgradesFile().ToString(), upgrades);
        // Back to the shipped key, so that the second setter has to take effect itself and cannot
        // pass on the key left by the first.
        setKey(SaveFileCrypto::Shipped());
    }
}

TEST_F(MenuScriptTest, ATruncatedLastBlockLoadsAsEmptyData) {
    MenuScript::SaveRecordsFile(PlayedData());
    const std::string whole = ReadAll(File("records"));
    // Cuts of 1 to 15 bytes always leave a broken last block. A cut of 16 would leave whole blocks
    // again, which is a different case.
    for (size_t cut = 1; cut < 16; ++cut) {
        WriteAll(File("records"), whole.substr(0, whole.size() - cut));
        EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), kFreshRecords) << cut;
    }
    // The file cut by 15 bytes is still in place: the same input that loads as empty data makes
    // the lower call throw.
    EXPECT_THROW(MenuScript::GetDecryptedString(File("records")), std::runtime_error);
}

// A folder in the file's place exists but has no bytes to read, unlike a path where nothing
// exists.
TEST_F(MenuScriptTest, UnreadableFilesLoadAsEmptyData) {
    std::filesystem::create_directory(File("records"));
    EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), kFreshRecords);
    EXPECT_THROW(MenuScript::GetDecryptedString(File("missing")), std::runtime_error);
}

// Values with a decimal comma are read as numbers and written with a point on the next save. The
// numbers are exact in binary, so they can be compared with EXPECT_EQ.
TEST_F(MenuScriptTest, OldFilesWithDecimalCommasKeepTheirValues) {
    MenuScript::SaveEncrypted(
        "travelledMeters;1234,5000\nlevel;2;14;6350;412,5000;51200;3800,2500\n", File("records"));
    SaveData loaded = MenuScript::LoadRecordsFile();
    EXPECT_EQ(loaded.TravelledMeters(), 1234.5);
    ASSERT_TRUE(loaded.GetLevelRecord(2));
    EXPECT_EQ(loaded.GetLevelRecord(2)->timeRecord, 412.5f);
    EXPECT_EQ(loaded.GetLevelRecord(2)->totalTime, 3800.25);

    MenuScript::SaveRecordsFile(loaded);
    std::string text = MenuScript::GetDecryptedString(File("records"));
    EXPECT_NE(text.find("travelledMeters;1234.5000\n"), std::string::npos);
    EXPECT_NE(text.find("level;2;14;6350;412.5000;51200;3800.2500\n"), std::string::npos);
}

TEST_F(MenuScriptTest, ALeadingByteOrderMarkIsSkipped) {
    // The mark stands in a literal of its own because a hex escape takes every hex digit after it,
    // and would swallow the "c" of "cookies".
    MenuScript::SaveEncrypted(
        "\xEF\xBB\xBF"
        "cookies;5\nsniper;2\n",
        File("upgrades"));
    UpgradesData loaded = MenuScript::LoadUpgradesFile();
    EXPECT_EQ(loaded.Cookies, 5);
    EXPECT_EQ(loaded.Sniper(), 2);
}

TEST_F(MenuScriptTest, AFailedSaveLeavesTheOldFileByteForByte) {
    MenuScript::SaveRecordsFile(PlayedData());
    MenuScript::SaveUpgradesFile(BoughtUpgrades());
    const std::string records = ReadAll(File("records"));
    const std::string upgrades = ReadAll(File("upgrades"));
    // Saves break only after both files hold real data. The later saves carry fresh data, so a
    // file that was replaced after all would differ.
    BreakSaves();

    MenuScript::SaveRecordsFile(SaveData());
    MenuScript::SaveUpgradesFile(UpgradesData());
    EXPECT_EQ(ReadAll(File("records")), records);
    EXPECT_EQ(ReadAll(File("upgrades")), upgrades);
    EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), PlayedData().ToString());
}

}  // namespace
}  // namespace VELKT::UI::Menu
