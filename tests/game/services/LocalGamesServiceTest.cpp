// The local games service against real SQLite files in a temporary folder.
#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/local/LocalGamesService.h"
#include "engine/platform/local/LocalGamesStore.h"
#include "engine/platform/local/LocalPictures.h"
#include "engine/platform/local/LocalRivals.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

namespace frost {
namespace {

// Reads the whole file byte for byte. Binary mode prevents newline translation, which matters
// where database files are compared before and after. A file that can't be opened gives an empty
// string rather than an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete when the function returns. Existing content is replaced.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A leaderboard entry cut down to what the tests compare. The defaulted equality lets whole pages
// be checked as vectors of rows in one expectation.
struct Row {
    int64_t rank;
    std::string user;
    int64_t value;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints a failed row as, for
// example, "#2 me 7000" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "#" << row.rank << " " << row.user << " " << row.value;
}

// GoogleTest builds a new fixture object for each test, so a test starts with its own folder. The
// main thread queue is global to the process and has to be emptied by hand.
class LocalService : public ::testing::Test {
  protected:
    void SetUp() override {
        MainThreadQueue::main().clear();
        log::setEchoToStderr(false);
        // The scores are 3000 apart so that a player's score can fall between two rivals. The
        // middle rival has no "friend" field, which counts as not a friend: it appears on public
        // pages and is missing from friends pages.
        WriteFile(rivalsFile(), R"json({"rivals": [
            {"id": "r-high", "name": "High Hank (local rival)", "friend": true, "scores": {"board": 9000}},
            {"id": "r-mid", "name": "Mid Mia (local rival)", "scores": {"board": 6000}},
            {"id": "r-low", "name": "Low Lou (local rival)", "friend": true, "scores": {"board": 3000}}
        ]})json");
    }
    // Answers still queued hold references to locals of the finished test, so they are dropped
    // here before a later drain could run them.
    void TearDown() override { MainThreadQueue::main().clear(); }

    std::filesystem::path rivalsFile() const { return folder / "rivals.json"; }
    std::filesystem::path databaseFile() const { return folder / LocalGamesStore::kFileName; }
    // The game names its player; the service itself knows no name.
    std::unique_ptr<LocalGamesService> open(std::string playerName = "Santa") {
        // Construct, initialize and activate stand for one start of the game. Opening again on the
        // same folder plays the next run, which is how the tests check what was stored. The rivals
        // file must have its final content before this is called.
        auto service = std::make_unique<LocalGamesService>(folder.path(), rivalsFile(), playerName);
        service->initialize({});
        service->activate();
        return service;
    }
    static void drain() { MainThreadQueue::main().drain(); }

    // Sign-in is answered through the queue, so the helper drains once and then reads the result.
    // The callback writes to a local, so the answer has to arrive within that one drain. With no
    // answer the result is InternalError, which fails a test expecting Success or Canceled.
    static GamesSignInStatus signIn(GamesServiceClient& service,
                                    GamesSignInPrompt prompt = GamesSignInPrompt::PromptOnce) {
        std::optional<GamesSignInStatus> status;
        service.authenticate(prompt, [&](GamesSignInStatus s) { status = s; });
        drain();
        return status.value_or(GamesSignInStatus::InternalError);
    }
    // An answer that never comes counts as a failed report, just like an answer of false.
    static bool report(GamesServiceClient& service, int64_t value, const std::string& board) {
        std::optional<bool> ok;
        service.reportScore(value, board, [&](bool s) { ok = s; });
        drain();
        return ok.value_or(false);
    }
    // An empty result means either that the service answered without a page or that it did not
    // answer within the drain. The defaults ask for 25 rows around the player.
    static std::optional<LeaderboardPage> page(
        GamesServiceClient& service, const std::string& board, LeaderboardCollection collection,
        int rows = 25, LeaderboardStart start = LeaderboardStart::PlayerCentered) {
        std::optional<LeaderboardPage> result;
        service.loadScores(board, start, rows, collection, LeaderboardTimeSpan::AllTime,
                           [&](std::optional<LeaderboardPage> p) { result = std::move(p); });
        drain();
        return result;
    }
    // The player's id is created by the service and can't be written into an expectation, so it is
    // replaced by "me". A missing page gives no rows, so a check for an empty result does not tell
    // a failed request from an empty board.
    static std::vector<Row> rows(const std::optional<LeaderboardPage>& p, const std::string& me) {
        std::vector<Row> out;
        if (p)
            for (const auto& e : p->entries)
                out.push_back({e.rank, e.userId == me ? "me" : e.userId, e.value});
        return out;
    }

    test::TempFolder folder;
};

TEST_F(LocalService, SignInAnswersOnALaterFrameAndThePictureFollows) {
    auto service = open();
    std::vector<GamesSignInStatus> statuses;
    service->authenticate(GamesSignInPrompt::PromptOnce,
                          [&](GamesSignInStatus s) { statuses.push_back(s); });
    // Asked while the first request is still waiting, this one is not merged with it or queued
    // behind it: it gets AlreadyInProgress, after the first has received Success.
    service->authenticate(GamesSignInPrompt::PromptAlways,
                          [&](GamesSignInStatus s) { statuses.push_back(s); });
    // Nothing may be answered inside the call itself. Callers can rely on their callback running
    // later, from the queue, and there is no local user until then.
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(service->localUser(), nullptr);
    drain();
    EXPECT_EQ(statuses, (std::vector<GamesSignInStatus>{GamesSignInStatus::Success,
                                                        GamesSignInStatus::AlreadyInProgress}));

    auto profile = service->localUser();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->id().rfind("local-player-", 0), 0u) << profile->id();
    EXPECT_EQ(profile->userName(), "Santa");
    // The profile is usable before its picture exists. The picture takes one more drain, so code
    // that shows it has to handle null and listen for the load.
    EXPECT_EQ(profile->image(), nullptr);
    int pictures = 0;
    profile->onImageLoaded([&](GamesServiceProfile&) { ++pictures; });
    drain();
    EXPECT_EQ(pictures, 1);
    ASSERT_NE(profile->image(), nullptr);
    const GamesServiceImage& image = *profile->image();
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.rgba[3], 0);  // corner outside the badge
    // Four bytes per pixel with alpha last: row 32, column 32 of a 64 pixel wide image is the
    // middle, which must be opaque.
    EXPECT_EQ(image.rgba[(32 * 64 + 32) * 4 + 3], 255);
}

TEST_F(LocalService, ScoresRankLargerFirstOnFriendsAndPublicBoards) {
    auto service = open();
    ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
    const std::string me = service->localUser()->id();
    ASSERT_TRUE(report(*service, 7000, "board"));
    ASSERT_TRUE(report(*service, 5000, "board"));  // a worse game keeps the best

    // 7000 lies between 9000 and 6000, so the player is second. Had the later 5000 replaced it,
    // the player would have dropped to third, behind r-mid.
    EXPECT_EQ(rows(page(*service, "board", LeaderboardCollection::Public), me),
              (std::vector<Row>{
                  {1, "r-high", 9000}, {2, "me", 7000}, {3, "r-mid", 6000}, {4, "r-low", 3000}}));
    // The same scores without the rival who is not a friend. Ranks are counted within the
    // collection, so r-low moves from 4 to 3.
    EXPECT_EQ(rows(page(*service, "board", LeaderboardCollection::Friends), me),
              (std::vector<Row>{{1, "r-high", 9000}, {2, "me", 7000}, {3, "r-low", 3000}}));

    ASSERT_TRUE(report(*service, 9000, "board"));  // a tie shares the rank; the rival was first
    // Two entries share rank 1, and the next one gets rank 3, not 2: a rank is one more than the
    // number of better scores.
    EXPECT_EQ(rows(page(*service, "board", LeaderboardCollection::Friends), me),
              (std::vector<Row>{{1, "r-high", 9000}, {1, "me", 9000}, {3, "r-low", 3000}}));
    EXPECT_TRUE(rows(page(*service, "another board", LeaderboardCollection::Public), me).empty());
}

TEST_F(LocalService, PagesStartAtThePlayersPosition) {
    // Forty rivals score 100, 200 and so on up to 4000. This list replaces the one from SetUp and
    // is written before the service is opened.
    nlohmann::json rivals = nlohmann::json::array();
    for (int i = 1; i <= 40; ++i)
        rivals.push_back({{"id", "r" + std::to_string(i)},
                          {"name", "Rival (local rival)"},
                          {"scores", {{"wide", i * 100}}}});
    WriteFile(rivalsFile(), nlohmann::json{{"rivals", rivals}}.dump());
    auto service = open();
    ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
    const std::string me = service->localUser()->id();
    ASSERT_TRUE(report(*service, 2050, "wide"));  // 20 rivals above: rank 21

    struct Case {
        const char* name;
        int rows;
        LeaderboardStart start;
        int64_t firstRank;
        size_t count;
    };
    // The page begins half its size above the player, rounded down: 21 - 10 / 2 = 16 and 21 - 25 /
    // 2 = 9. A request for 100 rows is cut to 25 before that, hence the same first rank of 9.
    // TopScores ignores the player's position.
    const Case cases[] = {
        {"ten around the player", 10, LeaderboardStart::PlayerCentered, 16, 10},
        {"twenty-five around", 25, LeaderboardStart::PlayerCentered, 9, 25},
        {"more than the most rows", 100, LeaderboardStart::PlayerCentered, 9, 25},
        {"the top", 3, LeaderboardStart::TopScores, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result =
            rows(page(*service, "wide", LeaderboardCollection::Public, c.rows, c.start), me);
        ASSERT_EQ(result.size(), c.count);
        EXPECT_EQ(result.front().rank, c.firstRank);
        // Ranks rise by exactly one because no two scores are equal: the rivals have multiples of
        // 100 and the player has 2050.
        for (size_t i = 1; i < result.size(); ++i)
            EXPECT_EQ(result[i].rank, result[i - 1].rank + 1);
    }
    auto around = rows(page(*service, "wide", LeaderboardCollection::Public, 10), me);
    // The page starts at rank 16, so index 5 holds rank 21, the player.
    EXPECT_EQ(around[5], (Row{21, "me", 2050}));

    // 4100 beats the best rival's 4000. Half a page above rank 1 does not exist, so the start is
    // held at the first entry.
    ASSERT_TRUE(report(*service, 4100, "wide"));  // now the best: the page starts at the top
    EXPECT_EQ(rows(page(*service, "wide", LeaderboardCollection::Public, 10), me).front(),
              (Row{1, "me", 4100}));
}

TEST_F(LocalService, EverythingPersistsAcrossTwoRuns) {
    std::string playerId;
    {
        // The inner scope ends the first run, so the second service can get its data only from the
        // folder.
        auto service = open();
        ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
        playerId = service->localUser()->id();
        ASSERT_TRUE(report(*service, 4242, "board"));
        bool reported = false;
        service->reportProgress("ach-a", 40, [&](bool ok) { reported = ok; });
        service->reportProgress("ach-b", 100, [&](bool) {});
        drain();
        ASSERT_TRUE(reported);
    }
    auto service = open();
    ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
    EXPECT_EQ(service->localUser()->id(), playerId);
    auto result = rows(page(*service, "board", LeaderboardCollection::Friends), playerId);
    // 4242 lies between the friends' 9000 and 3000, so the restored score must be at rank 2.
    EXPECT_NE(std::find(result.begin(), result.end(), Row{2, "me", 4242}), result.end());

    // The stored 40 percent has to survive this lower report. The load is requested after it, so
    // the answer already reflects it.
    service->reportProgress("ach-a", 30, [](bool) {});  // never backwards
    std::optional<std::vector<AchievementState>> states;
    service->loadAchievements([&](auto s) { states = std::move(s); });
    drain();
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), 2u);
    EXPECT_EQ((*states)[0].id, "ach-a");
    EXPECT_FALSE((*states)[0].completed);
    EXPECT_FLOAT_EQ((*states)[0].percentCompleted, 40);
    EXPECT_TRUE((*states)[1].completed);
}

TEST_F(LocalService, SigningOutIsRememberedUntilThePlayerAsks) {
    {
        auto service = open();
        ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
        service->signOut();
        EXPECT_EQ(service->localUser(), nullptr);
    }
    auto service = open();
    // PromptOnce respects the stored sign-out and does not sign the player in, while PromptAlways
    // stands for the player asking and overrides it.
    EXPECT_EQ(signIn(*service, GamesSignInPrompt::PromptOnce), GamesSignInStatus::Canceled);
    EXPECT_EQ(signIn(*service, GamesSignInPrompt::PromptAlways), GamesSignInStatus::Success);
    service.reset();
    // The successful PromptAlways also cleared the stored sign-out, so a new run signs in with
    // PromptOnce again. The temporary service lives until the end of the statement, long enough
    // for the drain inside signIn.
    EXPECT_EQ(signIn(*open(), GamesSignInPrompt::PromptOnce), GamesSignInStatus::Success);
}

TEST_F(LocalService, ACorruptDatabaseIsLoggedSetAsideAndReplaced) {
    const std::string garbage(4096, 'x');
    WriteFile(databaseFile(), garbage);
    // SQLite looks for a rollback journal under the database's name plus "-journal". One left
    // behind would be taken as belonging to the new database, so it must go along with the damaged
    // file.
    std::filesystem::path journal = databaseFile();
    journal += "-journal";
    WriteFile(journal, garbage);

    // Capturing starts before open() because the damage is found and reported while the service
    // starts.
    log::Capture log;
    {
        auto service = open();
        EXPECT_TRUE(log.contains("Local games service: games-service.sqlite is unreadable ("));
        EXPECT_TRUE(log.contains("kept as games-service.sqlite.corrupt"));
        EXPECT_EQ(service->databaseFile(), databaseFile());
        ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
        ASSERT_TRUE(report(*service, 1234, "board"));
    }
    std::filesystem::path aside = databaseFile();
    aside += ".corrupt";
    EXPECT_EQ(ReadFile(aside), garbage);
    // The replaced database must work in the same run, as the report above shows, and no journal
    // may remain after it is closed.
    EXPECT_FALSE(std::filesystem::exists(journal));

    // Without clearing, the "unreadable" line of the first run would still be found and the next
    // check would fail.
    log.clear();
    {
        auto service = open();
        EXPECT_FALSE(log.contains("unreadable"));
        ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
        auto result = page(*service, "board", LeaderboardCollection::Public);
        ASSERT_TRUE(result);
        // Three rivals and the player: the score written to the replacement database was kept.
        EXPECT_EQ(result->entries.size(), 4u);
    }

    // A second damaged file is set aside under a name of its own.
    WriteFile(databaseFile(), std::string(4096, 'y'));
    // The returned service is destroyed at once. Setting a damaged file aside happens during start
    // and needs no sign-in.
    open();
    std::filesystem::path second = databaseFile();
    second += ".corrupt-2";
    // The earlier copy must keep its own bytes. Reusing its name would overwrite the first damaged
    // file with the second.
    EXPECT_EQ(ReadFile(aside), garbage);
    EXPECT_EQ(ReadFile(second), std::string(4096, 'y'));
}

TEST_F(LocalService, ALockedDatabaseIsWaitedForAndNeverSetAside) {
    {
        auto service = open();
        ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
        ASSERT_TRUE(report(*service, 1234, "board"));
    }
    // Read after the service has closed the database, so these are the final bytes to compare with
    // later.
    const std::string before = ReadFile(databaseFile());
    // Another game window in the middle of a write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading or writing, even within the
    // same process. SQLite reports this as busy, not as damage, and the service has to tell the
    // two apart: moving a merely locked file would take away good data.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    log::Capture log;
    {
        auto service = open();
        EXPECT_TRUE(service->databaseFile().empty());  // this run works in memory
        EXPECT_TRUE(log.contains("games-service.sqlite cannot be used now (database is locked)"))
            << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_FALSE(log.contains("unreadable"));
    }
    EXPECT_FALSE(std::filesystem::exists(databaseFile().string() + ".corrupt"));
    EXPECT_EQ(ReadFile(databaseFile()), before);

    // A lock that ends within the wait costs nothing.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    auto service = open();
    // The thread uses the connection, so it has to finish before the connection is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(service->databaseFile(), databaseFile());
    ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
    auto result = page(*service, "board", LeaderboardCollection::Public);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->entries.size(), 4u);  // the player's score is still there
}

TEST_F(LocalService, RequestsWhileSignedOutFail) {
    auto service = open();
    EXPECT_FALSE(report(*service, 10, "board"));
    EXPECT_EQ(page(*service, "board", LeaderboardCollection::Public)->status,
              GamesRequestStatus::NotAuthenticated);
    // Both results start with the opposite of what is expected, so the test passes only if the
    // callbacks really run and report failure.
    std::optional<std::vector<AchievementState>> states{std::vector<AchievementState>{}};
    bool reported = true;
    service->loadAchievements([&](auto s) { states = std::move(s); });
    service->reportProgress("ach", 50, [&](bool ok) { reported = ok; });
    drain();
    EXPECT_FALSE(states);
    EXPECT_FALSE(reported);
}

TEST_F(LocalService, ProfilesOfKnownUsersOnly) {
    auto service = open();
    ASSERT_EQ(signIn(*service), GamesSignInStatus::Success);
    std::vector<std::shared_ptr<GamesServiceProfile>> profiles;
    // The unknown id is left out rather than returned as a null entry, and the others keep the
    // order of the request. A caller can't match results to ids by index.
    service->loadUsers({"r-mid", "nobody", service->localUser()->id()},
                       [&](auto list) { profiles = std::move(list); });
    drain();
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0]->userName(), "Mid Mia (local rival)");
    EXPECT_EQ(profiles[1]->userName(), "Santa");
    EXPECT_EQ(profiles[0]->image(), nullptr);
    drain();
    EXPECT_NE(profiles[0]->image(), nullptr);
}

TEST_F(LocalService, AnswersOfAServiceThatIsGoneAreDropped) {
    auto service = open();
    bool called = false;
    service->authenticate(GamesSignInPrompt::PromptOnce, [&](GamesSignInStatus) { called = true; });
    // The answer is already queued when the service goes away. It must be dropped when drained,
    // since the caller's objects may be gone as well.
    service.reset();
    drain();
    EXPECT_FALSE(called);
}

TEST_F(LocalService, WithoutAFolderTheDataStaysInMemory) {
    // An empty folder path means no database file, yet sign-in and score reports still work for
    // this run.
    LocalGamesService service({});
    service.activate();
    EXPECT_TRUE(service.databaseFile().empty());
    ASSERT_EQ(signIn(service), GamesSignInStatus::Success);
    EXPECT_TRUE(report(service, 5, "board"));
}

TEST_F(LocalService, ScreensWriteALogLine) {
    auto service = open();
    // Created after open() so that lines written during start are not counted: three calls, three
    // matches.
    log::Capture log;
    service->showLeaderboards();
    service->showLeaderboard("board");
    service->showAchievements();
    EXPECT_EQ(log.count("Local games service: "), 3u);
    EXPECT_TRUE(log.contains("leaderboard board"));
}

TEST(LocalPictures, SameUserSamePictureOthersDiffer) {
    auto a = LocalPictures::avatar("a");
    // Compares the pixels, so two separately made pictures of one user have to be equal in
    // content. The picture depends on the user id and not on the order of requests.
    EXPECT_EQ(a->rgba, LocalPictures::avatar("a")->rgba);
    EXPECT_NE(a->rgba, LocalPictures::avatar("b")->rgba);
}

TEST(LocalRivals, ShippedRivalsAreNamedAsSuchAndSitOnTheGamesBoards) {
    std::filesystem::path config = frost::ContentReader::root() / "config";
    auto ids = nlohmann::json::parse(ReadFile(config / "games-service.json"));
    // The set merges repeated ids, so its size is the number of distinct boards a rival must have
    // scores for.
    std::set<std::string> boards{ids["leaderboards"]["bestScore"], ids["leaderboards"]["bestTime"]};
    for (const auto& level : ids["leaderboards"]["levels"]) {
        boards.insert(level["score"].get<std::string>());
        boards.insert(level["time"].get<std::string>());
    }

    log::Capture log;
    std::vector<LocalRival> rivals = LocalRivals::fromFile(config / "local-rivals.json");
    // A bad file is reported by a log line, so silence here means the rivals were read without
    // complaint.
    EXPECT_TRUE(log.lines().empty());
    ASSERT_FALSE(rivals.empty());
    bool anyFriend = false, anyStranger = false;
    for (const LocalRival& rival : rivals) {
        SCOPED_TRACE(rival.id);
        EXPECT_NE(rival.name.find("(local rival)"), std::string::npos);
        (rival.isFriend ? anyFriend : anyStranger) = true;
        EXPECT_EQ(rival.scores.size(), boards.size());
        for (const auto& [board, value] : rival.scores) EXPECT_TRUE(boards.count(board)) << board;
    }
    // At least one of each kind is needed, otherwise the friends and public pages would show the
    // same rivals or the friends page none.
    EXPECT_TRUE(anyFriend && anyStranger);
}

TEST_F(LocalService, ANewStoreNamesItsPlayerAsToldAndKeepsTheStoredName) {
    struct Case {
        const char* given;
        const char* expected;
    };
    for (const Case c :
         {Case{"", LocalGamesStore::kDefaultPlayerName}, Case{"Ebenezer", "Ebenezer"}}) {
        SCOPED_TRACE(c.given);
        // Each case needs a store that does not exist yet, because SetUp runs once for the whole
        // test and not per case. Removing a missing file is not an error.
        std::filesystem::remove(databaseFile());
        {
            auto service = open(c.given);
            service->authenticate(GamesSignInPrompt::PromptAlways, [](GamesSignInStatus) {});
            drain();
            ASSERT_NE(service->localUser(), nullptr);
            EXPECT_EQ(service->localUser()->userName(), c.expected);
        }
        // The second run gives another name for the same store, and the name from the first run
        // has to win, also when that was the default.
        auto again = open("Someone Else");
        again->authenticate(GamesSignInPrompt::PromptAlways, [](GamesSignInStatus) {});
        drain();
        ASSERT_NE(again->localUser(), nullptr);
        EXPECT_EQ(again->localUser()->userName(), c.expected) << "the stored name stays";
    }
}

TEST(LocalRivals, BadFilesGiveNoRivalsAndOneLine) {
    // Each text breaks at a different depth: invalid JSON, rivals that are not a list, a rival
    // without a name, and a score that is text. One bad rival rejects the whole list.
    const char* texts[] = {"[", R"({"rivals": 3})", R"({"rivals": [{"id": "x", "scores": {}}]})",
                           R"({"rivals": [{"id": "x", "name": "X", "scores": {"b": "many"}}]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        log::Capture log;
        EXPECT_FALSE(LocalRivals::fromJson(text));
        EXPECT_EQ(log.count("Local games service rivals: "), 1u);
    }
}

}  // namespace
}  // namespace frost
