// The identifier setting of the games-service project.
#include "engine/core/ContentReader.h"
#include "tests/game/services/ServicesFixture.h"

#include <filesystem>
#include <set>

namespace VELKT::Services::test {
namespace {

// Points at the setting the game itself loads, so a mistake in that file fails here.
std::filesystem::path ShippedFile() {
    return frost::ContentReader::root() / "config" / "games-service.json";
}

TEST(GamesServiceIdentifiers, ShippedFileHasTenBoardsAndNineteenAchievements) {
    frost::log::Capture log;
    GamesServiceIdentifiers ids = GamesServiceIdentifiers::FromFile(ShippedFile());
    EXPECT_TRUE(log.lines().empty());

    // Gathers the identifiers in a set, where a repeated one shrinks the count: 2 overall boards,
    // 4 levels with 2 boards each and 19 achievements make 29.
    std::set<std::string> distinct{ids.bestScore, ids.bestTime};
    ASSERT_EQ(ids.levels.size(), 4u);
    for (int level = 0; level < 4; ++level) {
        // Checked before the lookups below, because operator[] would silently add an empty entry
        // for a missing level. Together with the size of 4 it also rules out other level IDs.
        ASSERT_TRUE(ids.levels.count(level)) << level;
        distinct.insert(ids.levels[level].score);
        distinct.insert(ids.levels[level].time);
    }
    EXPECT_EQ(ids.achievements.size(), 19u);
    EXPECT_FALSE(ids.achievements.count(Achievement::TotalGames));
    for (const auto& [achievement, id] : ids.achievements) distinct.insert(id);
    // An empty identifier must not pass as one of the 29.
    distinct.erase("");
    EXPECT_EQ(distinct.size(), 29u);
}

TEST(GamesServiceIdentifiers, BadSettingsAreRefusedWithOneLine) {
    // A valid block shared by the achievement rows, so that the achievements are the only possible
    // reason for the refusal.
    const std::string boards =
        R"("leaderboards": {"bestScore": "s", "bestTime": "t", "levels": [{"levelID": 0, "score": "a", "time": "b"}]})";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", "{", "not a JSON object"},
        {"no leaderboards", R"({"achievements": {}})", "leaderboards is missing"},
        {"unknown achievement", "{" + boards + R"(, "achievements": {"FirstGames": "x"}})",
         "achievements.FirstGames is not an achievement"},
        {"empty identifier", "{" + boards + R"(, "achievements": {"FirstGame": ""}})",
         "achievements.FirstGame is not a non-empty string"},
        {"level twice",
         R"({"leaderboards": {"bestScore": "s", "bestTime": "t", "levels": [{"levelID": 0, "score": "a", "time": "b"}, {"levelID": 0, "score": "c", "time": "d"}]}, "achievements": {}})",
         "leaderboards.levels[1].levelID repeats an earlier level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frost::log::Capture log;
        EXPECT_FALSE(GamesServiceIdentifiers::FromJson(c.text));
        // Reading stops at the first problem: one line, however the text is broken.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(std::string("Games-service identifiers: ") + c.reason))
            << log.lines()[0];
    }
    // The same boards with a known achievement are accepted, which shows that the rows above were
    // not refused because of the boards.
    EXPECT_TRUE(GamesServiceIdentifiers::FromJson("{" + boards +
                                                  R"(, "achievements": {"FirstGame": "x"}})"));
}

class WithoutIdentifiers : public ServicesFixture {};

TEST_F(WithoutIdentifiers, AMissingFileMeansNothingIsReported) {
    frost::log::Capture log;
    // Replaces the fixture's service before the sign-in. The unreadable file is logged by its name
    // without the folder, and the service still has to work with what FromFile returns.
    services = std::make_unique<GooglePlayServices>(
        client,
        GamesServiceIdentifiers::FromFile(std::filesystem::path("no-such-folder") / "x.json"));
    EXPECT_TRUE(log.contains("Games-service identifiers: cannot read x.json"));
    SignIn();
    // Each call would normally reach the client; without identifiers there is no board or
    // achievement to address, so nothing is sent or requested.
    services->AchievementCompleted(Achievement::FirstGame);
    services->PublishHighscore(0, 100, 10.0f);
    services->RefreshLevelLeaderboards(0);
    services->RefreshBestLeaderboards();
    EXPECT_TRUE(client->progressReports.empty());
    EXPECT_TRUE(client->scoreReports.empty());
    EXPECT_TRUE(client->scoreLoads.empty());
}

}  // namespace
}  // namespace VELKT::Services::test
