#include "tests/game/persistence/MenuScriptFixture.h"

#include "engine/platform/AtomicFile.h"
#include "game/persistence/TextSplit.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>

namespace VELKT::UI::Menu {
namespace {

// Version n of the records; its length grows and shrinks with n, so a file mixing
// two versions or cut short cannot pass for a whole one.
SaveData Version(uint64_t n) {
    SaveData data;
    InGameStatistics game;
    game.defeatedSnowmans = n;
    game.pickedUpPickups = n * 3;
    data.AddStatistics(&game, static_cast<float>(n) * 0.25f);
    for (uint64_t level = 0; level < n % 40; ++level)
        data.SetLevelRecord(static_cast<int32_t>(level), static_cast<int32_t>(n), 1.5f);
    return data;
}

TEST_F(MenuScriptTest, SavesKilledAtRandomMomentsNeverLeaveADamagedFile) {
    constexpr int kKills = 200;
    std::mt19937 random(1224);
    MenuScript::SaveRecordsFile(Version(0));
    const std::filesystem::path records = File("records");

    int killedMidSave = 0;
    std::set<uint64_t> versionsSeen;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child writes its own run of versions, so progress shows in the file.
            for (uint64_t n = (round + 1) * 100000ull;; ++n)
                MenuScript::SaveRecordsFile(Version(n));
        }
        usleep(static_cast<useconds_t>(random() % 4000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::vector<std::filesystem::path> staged = frost::AtomicFile::temporariesOf(records);
        if (!staged.empty()) ++killedMidSave;
        for (const auto& file : staged) std::filesystem::remove(file);

        std::string text;
        ASSERT_NO_THROW(text = MenuScript::GetDecryptedString(records)) << "after kill " << round;
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text.back(), '\n');
        SaveData loaded(TextSplit::Split(text, '\n'));
        ASSERT_EQ(text, Version(loaded.DefeatedSnowmans()).ToString()) << "after kill " << round;
        versionsSeen.insert(loaded.DefeatedSnowmans());
    }
    std::printf("[ crash    ] %d kills, %d during a save, %zu different versions found\n", kKills,
                killedMidSave, versionsSeen.size());
    RecordProperty("kills", kKills);
    RecordProperty("killedMidSave", killedMidSave);
    EXPECT_GT(killedMidSave, 0);  // otherwise the kills never hit a save in progress
}

}  // namespace
}  // namespace VELKT::UI::Menu
