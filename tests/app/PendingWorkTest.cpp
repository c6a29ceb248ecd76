// A game run ends only after the game over's queued work has run: its score uploads
// reach the games service and its achievements are recorded.
#include "tests/app/GameProcess.h"

#include "game/services/GamesServiceIdentifiers.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace app_test {
namespace {

// Runs a counting query with id bound to ?1. The result is -1 when the database cannot be opened
// or the query fails, so a failure cannot be mistaken for a count of 0. Opening read-only also
// keeps a missing database from being created by the check itself.
int64_t Count(const std::filesystem::path& database, const std::string& sql,
              const std::string& id) {
    sqlite3* db = nullptr;
    int64_t count = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int64(statement, 0);
        }
        // The statement is finalized before the close, because sqlite3_close refuses a connection
        // that still has one. Finalizing a null statement, as after a failed prepare, does
        // nothing.
        sqlite3_finalize(statement);
    }
    // Closed even when opening failed, since SQLite usually hands out a handle in that case too.
    sqlite3_close(db);
    return count;
}

TEST(PendingWork, TwoGamesLeaveTheirScoresAndAchievementsInTheService) {
    frost::test::TempFolder data;
    for (const char* seed : {"1", "2"}) {
        ASSERT_EQ(RunGame({"--headless", "--level", "0", "--seed", seed, "--max-game-seconds", "5",
                           "--data-dir", data.path().string()}),
                  0);
    }
    auto ids = VELKT::Services::GamesServiceIdentifiers::FromFile(
        std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content/config/games-service.json");
    ASSERT_TRUE(ids.levels.count(0));
    const std::filesystem::path database = data / "games-service.sqlite";
    // The LIKE pattern limits the count to the local player's rows, so scores of other users on
    // the same board do not add to it.
    const char* playerScores =
        "SELECT COUNT(*) FROM scores WHERE board = ?1 AND user_id LIKE 'local-player-%'";
    // Two games were played but one row is expected per board: the second game must not add
    // another row for the player.
    EXPECT_EQ(Count(database, playerScores, ids.levels[0].score), 1);
    EXPECT_EQ(Count(database, playerScores, ids.levels[0].time), 1);
    EXPECT_EQ(Count(database, playerScores, ids.bestScore), 1);
    // Santa never moved: the idle-game achievement is completed.
    EXPECT_EQ(Count(database, "SELECT COUNT(*) FROM achievements WHERE id = ?1 AND completed = 1",
                    ids.achievements.at(VELKT::Services::Achievement::IdleGame)),
              1);
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// Takes the last line that is not empty, so output printed before the result is ignored. Parsing
// does not throw: bad or missing JSON gives a discarded value, on which contains() is false, so
// the callers' assertions fail cleanly.
nlohmann::json LastJsonLine(const std::filesystem::path& out) {
    std::ifstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

TEST(SaveErrors, ASecondGameOnTheSameDataFolderRunsWithoutSaving) {
    frost::test::TempFolder data;
    const std::string folder = data.path().string();
    // Many frames a game second: a headless game otherwise ends in well under a
    // second, and it must still hold the folder while the second one runs.
    pid_t first = StartGame({"--headless", "--level", "0", "--seed", "1", "--fps", "10000",
                             "--max-game-seconds", "600", "--data-dir", folder});
    // The first game holds the folder once its start-up has read the save files.
    for (int i = 0; i < 200 && !std::filesystem::exists(data / "games-service.sqlite"); ++i)
        usleep(20000);
    // The polling above gives up after 200 * 20 ms = 4 s. This further 0.2 s gives the first game
    // time to get on with its start-up after the database file has appeared.
    usleep(200000);
    const std::filesystem::path out = data / "second.json";
    int second = RunGame({"--headless", "--level", "0", "--seed", "2", "--max-game-seconds", "1",
                          "--data-dir", folder, "--json"},
                         out);
    ::kill(first, SIGKILL);
    // Collects the killed process before any assertion can end the test, so it is neither left
    // running nor still using the folder when that is removed.
    WaitFor(first);
    // Being unable to save does not make the run fail: the exit status stays 0 and the trouble is
    // reported only in the JSON.
    EXPECT_EQ(second, 0);
    nlohmann::json result = LastJsonLine(out);
    ASSERT_TRUE(result.contains("saveErrors")) << result.dump();
    ASSERT_EQ(result["saveErrors"].size(), 2u) << result["saveErrors"].dump();
    for (const auto& e : result["saveErrors"])
        EXPECT_NE(e.get<std::string>().find("in use by another game process"), std::string::npos)
            << e;
    EXPECT_FALSE(std::filesystem::exists(data / "records"))
        << "neither game saved: the first was killed";
}

TEST(SaveErrors, ARunListsTheFilesItCouldNotSave) {
    frost::test::TempFolder data;
    std::filesystem::create_directory(data / "records");  // a folder where the file belongs
    const std::filesystem::path out = data / "result.json";
    ASSERT_EQ(RunGame({"--headless", "--level", "0", "--seed", "3", "--max-game-seconds", "1",
                       "--data-dir", data.path().string(), "--json"},
                      out),
              0);
    nlohmann::json result = LastJsonLine(out);
    ASSERT_TRUE(result.contains("saveErrors"));
    ASSERT_EQ(result["saveErrors"].size(), 1u) << result["saveErrors"].dump();
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the file's name.
    EXPECT_EQ(result["saveErrors"][0].get<std::string>().rfind("records: ", 0), 0u);
    // One file that cannot be written must not keep the other from being saved.
    EXPECT_TRUE(std::filesystem::exists(data / "upgrades"));
}

}  // namespace
}  // namespace app_test
