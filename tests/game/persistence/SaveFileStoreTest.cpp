// Saved data is never lost: damaged files are kept aside before a save replaces them,
// unreadable ones are never saved over, a second game process does not save, and
// every failing save is told once.
#include "tests/game/persistence/MenuScriptFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FolderLock.h"

#include <unistd.h>

#include <algorithm>
#include <functional>

namespace VELKT::UI::Menu {
namespace {

// The 5000 cookies tell this data apart from the empty data a failed load gives, where Cookies is
// 0.
UpgradesData Rich() {
    return UpgradesData({"cookies;5000", "santa;6", "sniper;6", "fire;5"});
}

// Records 45 games over the indexes 0 to 3 with a changing second argument, so a load that brings
// this data back has Plays() equal to 45.
SaveData FortyFiveGames() {
    SaveData data;
    for (int i = 0; i < 45; ++i) data.SetLevelRecord(i % 4, 100 + i, 60.0f);
    return data;
}

// Differs from FortyFiveGames, so comparing ToString() tells a new save from the old one.
SaveData OneGame() {
    SaveData data;
    data.SetLevelRecord(2, 10, 5.0f);
    return data;
}

// Adds to the menu fixture a log capture and two helpers, one that finds the files set aside for a
// save name and one that counts log lines.
class SaveFileStoreTest : public MenuScriptTest {
  protected:
    // Matches names that begin with the save name and ".damaged-", such as
    // records.damaged-20210101-000000. Directory iteration has no set order, hence the sort; the
    // stamps start with the year, so the oldest comes first.
    std::vector<std::filesystem::path> Damaged(const std::string& name) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0)
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    size_t LinesWith(const std::string& fragment) const {
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    }
    // Lives as long as the fixture, so LinesWith counts over the whole test, across
    // SaveFileStore::Reset() too.
    frost::log::Capture log;
};

// One way to spoil a save: apply gets the healthy bytes and returns what is written in their
// place. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& healthy)> apply;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class DamagedSaveTest : public SaveFileStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, IsKeptAsideBeforeTheFirstSaveOverIt) {
    MenuScript::SaveRecordsFile(FortyFiveGames());
    MenuScript::SaveUpgradesFile(Rich());
    for (const char* name : {"records", "upgrades"})
        WriteAll(File(name), GetParam().apply(ReadAll(File(name))));
    // Read back after the damage, because these exact bytes must turn up in the file set aside.
    const std::string damagedRecords = ReadAll(File("records"));
    const std::string damagedUpgrades = ReadAll(File("upgrades"));
    SaveFileStore::Reset();  // a new run of the game meets the damaged files

    // The loading rule stays: damaged files give empty data.
    EXPECT_TRUE(MenuScript::LoadRecordsFile().IsFirstGame());
    EXPECT_EQ(MenuScript::LoadUpgradesFile().Cookies, 0);
    MenuScript::SaveRecordsFile(OneGame());
    MenuScript::SaveUpgradesFile(UpgradesData({"cookies;1"}));
    MenuScript::SaveRecordsFile(OneGame());  // the second save keeps nothing more

    for (const auto& [name, bytes] :
         {std::pair{"records", damagedRecords}, std::pair{"upgrades", damagedUpgrades}}) {
        auto kept = Damaged(name);
        // Records were saved twice over and still have one copy: the second save met the healthy
        // file written by the first. The assert also guards kept[0] below.
        ASSERT_EQ(kept.size(), 1u) << name;
        EXPECT_EQ(ReadAll(kept[0]), bytes) << name;
        EXPECT_EQ(LinesWith(std::string("Save file ") + name + " could not be loaded"), 1u);
    }
    EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), OneGame().ToString());
    // Setting a damaged file aside and then saving counts as success, so no error is left behind.
    EXPECT_TRUE(SaveFileStore::SaveErrors().empty());
}

// Each kind runs on both the records and the upgrades file. The empty file matters because zero
// bytes must count as damage worth keeping, not as a missing file.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, DamagedSaveTest,
    ::testing::Values(Damage{"TruncatedByOneBlock",
                             [](const std::string& b) { return b.substr(0, b.size() - 16); }},
                      Damage{"Garbage",
                             [](const std::string& b) { return std::string(b.size(), 'g'); }},
                      Damage{"Empty", [](const std::string&) { return std::string(); }},
                      Damage{"AnotherKey",
                             [](const std::string& b) {
                                 std::string other = b;
                                 // Index size - 17 is the last byte of the second-last block. With
                                 // chained blocks its change carries over to the same byte of the
                                 // last decrypted block, the fill length: 1..16 xor 0x5a gives
                                 // values from 0x4a to 0x5f, which Open refuses.
                                 other[other.size() - 17] ^=
                                     0x5a;  // garbles the last block's padding
                                 return other;
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileStoreTest, AnotherKeysFileIsKeptToo) {
    SaveFileCrypto other = SaveFileCrypto::Shipped();
    other.key[3] ^= 0x11;
    // The crypto is set once on MenuScript, not passed to each call, so it applies to later saves
    // and loads until it is set again.
    MenuScript::SetSaveFileCrypto(other);
    MenuScript::SaveUpgradesFile(Rich());
    const std::string foreign = ReadAll(File("upgrades"));
    // From here the file on disk is intact but sealed with a key the game no longer uses, and it
    // must be kept like a damaged one.
    MenuScript::SetSaveFileCrypto(SaveFileCrypto::Shipped());
    SaveFileStore::Reset();
    EXPECT_EQ(MenuScript::LoadUpgradesFile().Cookies, 0);
    MenuScript::SaveUpgradesFile(UpgradesData());
    ASSERT_EQ(Damaged("upgrades").size(), 1u);
    EXPECT_EQ(ReadAll(Damaged("upgrades")[0]), foreign);
}

TEST_F(SaveFileStoreTest, OnlyTheLastFewDamagedFilesAreKept) {
    for (const char* stamp : {"20200101-000000", "20210101-000000", "20220101-000000"})
        WriteAll(File((std::string("records.damaged-") + stamp).c_str()), stamp);
    WriteAll(File("records"), "garbage");
    MenuScript::LoadRecordsFile();
    MenuScript::SaveRecordsFile(OneGame());
    auto kept = Damaged("records");
    // Four files compete: the three stamped ones and the one this save sets aside. Dropping 2020
    // leaves 2021, 2022 and the new one, whose current stamp sorts last.
    ASSERT_EQ(kept.size(), SaveFileStore::KEPT_DAMAGED_FILES);
    EXPECT_EQ(kept.front().filename(), "records.damaged-20210101-000000");  // the oldest went
    EXPECT_EQ(ReadAll(kept.back()), "garbage");
}

TEST_F(SaveFileStoreTest, AFileThatLoadsAgainIsUsedNormally) {
    MenuScript::SaveRecordsFile(FortyFiveGames());
    const std::string healthy = ReadAll(File("records"));
    WriteAll(File("records"), "garbage");
    MenuScript::LoadRecordsFile();
    WriteAll(File("records"), healthy);  // mended before the game saved
    // There is no Reset() in between, so this good load must clear the damaged state that the load
    // before it left; otherwise the next save would set a healthy file aside.
    EXPECT_EQ(MenuScript::LoadRecordsFile().Plays(), 45);
    MenuScript::SaveRecordsFile(FortyFiveGames());
    EXPECT_TRUE(Damaged("records").empty());
}

TEST_F(SaveFileStoreTest, AHugeFileIsRefusedAsDamagedWithoutReadingIt) {
    { std::ofstream out(File("records"), std::ios::binary); }
    // 8ull << 30 is 8589934592 bytes; the ull suffix keeps the shift from overflowing an int.
    std::filesystem::resize_file(File("records"), 8ull << 30);  // sparse: costs no disk
    EXPECT_TRUE(MenuScript::LoadRecordsFile().IsFirstGame());
    MenuScript::SaveRecordsFile(OneGame());
    EXPECT_EQ(MenuScript::LoadRecordsFile().ToString(), OneGame().ToString());
    ASSERT_EQ(Damaged("records").size(), 1u);
    // The copy set aside has its full length, not one cut to the size limit.
    EXPECT_EQ(std::filesystem::file_size(Damaged("records")[0]), 8ull << 30);

    // The settings file is capped the same way.
    WriteAll(File("config"), "0\n2\n5\n5\n1\n1\nfr\n");
    // One byte over the limit is the smallest size that must be refused; resize_file fills the
    // added part with zero bytes.
    std::filesystem::resize_file(File("config"), SaveFileStore::MAX_FILE_BYTES + 1);
    EXPECT_FALSE(MenuScript::LoadSettingsFile());
}

// Unreadable is not the same as damaged: the content may be fine, so the file is neither set aside
// nor replaced, and the save is reported as an error instead.
TEST_F(SaveFileStoreTest, AFileThatCannotBeReadIsNeverSavedOver) {
    MenuScript::SaveRecordsFile(FortyFiveGames());
    const std::string healthy = ReadAll(File("records"));
    // A link to itself is there but cannot be opened, even for root; without root
    // rights a file without read permission behaves the same.
    std::filesystem::rename(File("records"), File("records.real"));
    // The relative target is looked up in the link's own folder, so "records" leads back to itself
    // and opening it fails.
    std::filesystem::create_symlink("records", File("records"));
    SaveFileStore::Reset();

    EXPECT_TRUE(MenuScript::LoadRecordsFile().IsFirstGame());
    MenuScript::SaveRecordsFile(OneGame());
    MenuScript::SaveRecordsFile(OneGame());
    // A save that renames a new file over the target would have replaced the link with a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(File("records")));
    EXPECT_EQ(ReadAll(File("records.real")), healthy);
    EXPECT_EQ(LinesWith("Save file records cannot be read"), 1u);
    ASSERT_EQ(SaveFileStore::SaveErrors().size(), 1u);
    // rfind with start 0 can match only at the front, so a result of 0 means "starts with".
    EXPECT_EQ(SaveFileStore::SaveErrors()[0].rfind("records: ", 0), 0u);

    // Root may read a file whatever its permissions, so this half would prove nothing there.
    if (::geteuid() != 0) {
        std::filesystem::remove(File("records"));
        std::filesystem::rename(File("records.real"), File("records"));
        std::filesystem::permissions(File("records"), std::filesystem::perms::none);
        SaveFileStore::Reset();
        MenuScript::LoadRecordsFile();
        MenuScript::SaveRecordsFile(OneGame());
        // Access has to be given back before ReadAll can compare the content.
        std::filesystem::permissions(File("records"), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadAll(File("records")), healthy);
    }
}

TEST_F(SaveFileStoreTest, FailingSavesAreToldOncePerFile) {
    // A file cannot be renamed over a directory, so this save fails at its rename step, as the
    // error text checked below shows.
    std::filesystem::create_directory(File("records"));  // a folder where the file belongs
    BreakSaves();
    // Six failing saves, three for each file, must give two log lines and two errors, not six.
    for (int i = 0; i < 3; ++i) {
        MenuScript::SaveRecordsFile(OneGame());
        MenuScript::SaveUpgradesFile(Rich());
    }
    EXPECT_EQ(LinesWith("Save failed: records: "), 1u);
    EXPECT_EQ(LinesWith("Save failed: upgrades: "), 1u);
    auto errors = SaveFileStore::SaveErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("records: rename over target", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("upgrades: ", 0), 0u) << errors[1];
}

TEST_F(SaveFileStoreTest, ASecondGameProcessRunsWithoutSaving) {
    MenuScript::SaveUpgradesFile(Rich());
    const std::string before = ReadAll(File("upgrades"));
    // Must come before acquire: the save above ran in this process, and the store has to let go of
    // the folder before the other lock can take it.
    SaveFileStore::Reset();
    frost::FolderLock other;  // the first game's lock, as another process holds it
    ASSERT_EQ(other.acquire(folder.path()), frost::FolderLock::Result::Held);

    EXPECT_EQ(MenuScript::LoadUpgradesFile().Cookies, 5000);  // reading stays allowed
    MenuScript::SaveUpgradesFile(UpgradesData());
    MenuScript::SaveSettingsFile();
    EXPECT_EQ(ReadAll(File("upgrades")), before);
    EXPECT_FALSE(std::filesystem::exists(File("config")));
    EXPECT_EQ(LinesWith("this one runs without saving"), 1u);
    // The warning is logged once for the process, but the upgrades and the settings save each
    // leave their own error.
    ASSERT_EQ(SaveFileStore::SaveErrors().size(), 2u);

    other.release();
    // A new run is started once the lock is free, so the store can take the folder and save again.
    SaveFileStore::Reset();
    MenuScript::SaveUpgradesFile(UpgradesData());
    // Cookies went from 5000 to 0, which shows that this save reached the disk.
    EXPECT_EQ(MenuScript::LoadUpgradesFile().Cookies, 0);
}

TEST_F(SaveFileStoreTest, StaleStagingFilesGoWhenTheFolderIsTaken) {
    WriteAll(File("records.tmp-k1ll3d"), "half a save");
    // The link's target does not exist, so a check that follows links would miss it; the link
    // itself has to be removed.
    std::filesystem::create_symlink("/nonexistent", File("records.tmp"));
    // Loading is enough to take the folder and clear old staging files; no save is needed first.
    MenuScript::LoadRecordsFile();
    EXPECT_TRUE(frost::AtomicFile::temporariesOf(File("records")).empty());
}

}  // namespace
}  // namespace VELKT::UI::Menu
