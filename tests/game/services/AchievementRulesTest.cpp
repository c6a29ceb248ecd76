// The rules that complete or advance achievements, seen as the reports that
// reach the games-service client.
#include "tests/game/services/ServicesFixture.h"

#include <cmath>
#include <functional>

namespace VELKT::Services::test {
namespace {

using Reported = std::vector<std::pair<std::string, double>>;

// Pairs each achievement with 100 in the order given. That order matters, because the result is
// compared with the reports element by element.
Reported Completed(std::initializer_list<Achievement> achievements) {
    Reported reports;
    for (Achievement a : achievements) reports.emplace_back(AchievementId(a), 100.0);
    return reports;
}

class AchievementRules : public ServicesFixture {};

// One row of the progress table. The service is a parameter of the call and not captured, so each
// row acts on the service in place after that row's Reset().
struct ProgressCase {
    const char* name;
    Achievement achievement;
    std::function<void(ServicesBase&, Achievement)> call;
    // Left empty, the row signs in with no cached states at all, which differs from a cached state
    // of 0 percent.
    std::optional<frost::AchievementState> cached;
    // An empty list means that no report may reach the client.
    Reported expected;
};

// The parameter types pick the overload of AchievementProgress: integers here, floats in the next
// helper. Capturing by value is needed because the lambda outlives this function's parameters.
auto Ints(int32_t progress, int32_t total) {
    return [=](ServicesBase& s, Achievement a) { s.AchievementProgress(a, progress, total); };
}
auto Floats(float progress, float total) {
    return [=](ServicesBase& s, Achievement a) { s.AchievementProgress(a, progress, total); };
}
// Uses the overload without a total, where the number already is the percentage.
auto Percent(int32_t percent) {
    return [=](ServicesBase& s, Achievement a) { s.AchievementProgress(a, percent); };
}

// The percentage is passed on unchecked, so rows can also cache values such as 250 or NAN.
frost::AchievementState Cached(Achievement a, float percent, bool completed = false) {
    return {AchievementId(a), completed, percent};
}

TEST_F(AchievementRules, ProgressAndPercentageRules) {
    const Achievement pickups = Achievement::TotalPickups;
    const Achievement distance = Achievement::TotalDistance;
    const std::string id = AchievementId(pickups);
    // Three of four is 75 percent. It is sent over a cached 74.9 but not over 75 or 80, so only a
    // rise is reported. 419.9 of 42000 is 99.98 hundredths of a percent and gives no report, while
    // 420 gives exactly 1: shares are cut to whole percents and a zero is not sent. Results above
    // 100 are capped at 100. A cached NAN does not hold a report back, but a cached 250 does, and
    // a completed state does so even at 0 percent.
    const ProgressCase cases[] = {
        {"zero of ten", pickups, Ints(0, 10), {}, {}},
        {"negative progress", pickups, Ints(-3, 10), {}, {}},
        {"three of four", pickups, Ints(3, 4), {}, {{id, 75}}},
        {"three of four, 80 cached", pickups, Ints(3, 4), Cached(pickups, 80), {}},
        {"three of four, 75 cached", pickups, Ints(3, 4), Cached(pickups, 75), {}},
        {"three of four, 74.9 cached", pickups, Ints(3, 4), Cached(pickups, 74.9f), {{id, 75}}},
        {"at the total", pickups, Ints(53, 53), {}, {{id, 100}}},
        {"past the total", pickups, Ints(60, 53), {}, {{id, 100}}},
        {"419.9 of 42000", distance, Floats(419.9f, 42000), {}, {}},
        {"420 of 42000", distance, Floats(420, 42000), {}, {{AchievementId(distance), 1}}},
        {"float zero", distance, Floats(0, 42000), {}, {}},
        {"float not a number", distance, Floats(NAN, 42000), {}, {}},
        {"float total not a number", distance, Floats(5, NAN), {}, {}},
        {"three of four, cached not a number",
         pickups,
         Ints(3, 4),
         Cached(pickups, NAN),
         {{id, 75}}},
        {"three of four, cached 250", pickups, Ints(3, 4), Cached(pickups, 250), {}},
        {"percent 99", pickups, Percent(99), {}, {{id, 99}}},
        {"percent 150", pickups, Percent(150), {}, {{id, 100}}},
        {"percent 0", pickups, Percent(0), {}, {}},
        {"percent 100, already completed", pickups, Percent(100), Cached(pickups, 100, true), {}},
        {"progress, already completed", pickups, Ints(3, 4), Cached(pickups, 0, true), {}},
        {"no identifier", Achievement::TotalGames, Ints(60, 53), {}, {}},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting afresh for each row keeps the reports and cached states of earlier rows out of
        // the comparison.
        Reset();
        std::vector<frost::AchievementState> cached;
        if (c.cached) cached.push_back(*c.cached);
        // The states have to be in place before the call, since the rule compares the new
        // percentage with them.
        SignIn(cached);
        c.call(*services, c.achievement);
        // The whole list is compared, so a surplus or repeated report fails as well as a missing
        // one.
        EXPECT_EQ(Reports(), c.expected);
    }
}

// Signs in step by step so that the request for the achievement states stays open. With no state
// known yet, progress has to go out and not wait for the answer: 1 of 2 is sent as 50.
TEST_F(AchievementRules, ProgressCanBeReportedBeforeTheCacheIsFilled) {
    services->Initialize();
    services->LogIn();
    client->localProfile = std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me");
    client->answerAuthentication(0, frost::GamesSignInStatus::Success);
    Drain();
    // Confirms that the states were requested and the service is between request and answer;
    // otherwise the report below would prove nothing about that moment.
    ASSERT_EQ(client->achievementLoads.size(), 1u);  // not answered yet

    services->AchievementProgress(Achievement::TotalPickups, 1, 2);
    EXPECT_EQ(Reports(), (Reported{{AchievementId(Achievement::TotalPickups), 50}}));
}

TEST_F(AchievementRules, LifetimeTotalsFromTheRecordsAndUpgrades) {
    SignIn();
    saveData.emplace();
    // Three of the four levels give 75 for All4Levels, and 2700 of 3600 seconds give 75 for
    // FirstHour.
    for (int level : {0, 1, 2}) saveData->SetLevelRecord(level, 100, 900);  // 2700 s in all
    InGameStatistics game;
    game.defeatedSnowmans = 99999;  // all causes: not part of TotalDefeats
    // The four guns add up to 40 + 30 + 20 + 10 = 100, which is reported as 1 percent. The large
    // overall and flare counts would push TotalDefeats far higher if they were added in.
    game.defeatedSnowmansPistol = 40;
    game.defeatedSnowmansShotGun = 30;
    game.defeatedSnowmansMachineGun = 20;
    game.defeatedSnowmansSniper = 10;
    game.defeatedSnowmansFlare = 5000;
    game.mostDefeatedSnowmansSingleFlare = 30;
    game.pickedUpPickups = 999;
    // The distance stays just under the first whole percent, as in the 419.9 row above, so
    // TotalDistance is absent from the expected list.
    saveData->AddStatistics(&game, 419.9f);
    upgradesData.emplace();
    // The remainder spreads the ten steps over the kinds of upgrade. 10 of 53 is 18.87 percent,
    // which is cut to 18 and not rounded to 19.
    for (int i = 0; i < 10; ++i) upgradesData->IncreaseUpgrade(i % UpgradesData::KIND_COUNT);

    services->RefreshAchievementCompletitions();

    // The order of the entries is part of the check.
    EXPECT_EQ(Reports(), (Reported{
                             {AchievementId(Achievement::FirstGame), 100},
                             {AchievementId(Achievement::All4Levels), 75},
                             {AchievementId(Achievement::AllUpgrades), 18},  // 10 of 53
                             {AchievementId(Achievement::FirstHour), 75},
                             {AchievementId(Achievement::TotalDefeats), 1},  // guns only
                             {AchievementId(Achievement::TotalPickups), 99},
                             {AchievementId(Achievement::TotalFlareDefeats), 50},
                             {AchievementId(Achievement::FlareMostDefeats), 100},
                         }));
    // However many reports it sends, a refresh asks for the achievement states just once.
    EXPECT_EQ(client->achievementLoads.size(), 1u);
}

TEST_F(AchievementRules, LevelsPlayedCountOnlyTheFourLevelsWithGames) {
    struct Case {
        const char* name;
        // Saved level records as text; the first number is the level's ID.
        std::vector<std::string> lines;
        Reported expected;
    };
    const std::string id = AchievementId(Achievement::All4Levels);
    // Each level counts for 25 percent. In the last row level 5 is not one of the four and level 3
    // has only zeros, which leaves level 0 alone: 1 of 4.
    const Case cases[] = {
        {"all four",
         {"level;0;1;1;1;1;1", "level;1;1;1;1;1;1", "level;2;1;1;1;1;1", "level;3;1;1;1;1;1"},
         {{id, 100}}},
        {"three of them",
         {"level;0;1;1;1;1;1", "level;1;1;1;1;1;1", "level;3;2;1;1;1;1"},
         {{id, 75}}},
        {"other ids and unplayed records",
         {"level;0;1;1;1;1;1", "level;5;1;1;1;1;1", "level;3;0;0;0;0;0"},
         {{id, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // FirstGame already done, so only the level count is reported.
        SignIn({{AchievementId(Achievement::FirstGame), true, 100}});
        saveData.emplace(c.lines);
        // The upgrades must exist too, because the level count is not reported without them. None
        // is bought, so AllUpgrades adds nothing to the list.
        upgradesData.emplace();
        services->RefreshAchievementCompletitions();
        EXPECT_EQ(Reports(), c.expected);
    }
}

TEST_F(AchievementRules, NothingReportedWhenSignedOutOrWithoutTheRecords) {
    saveData.emplace();
    saveData->SetLevelRecord(0, 12000, 1300);
    upgradesData.emplace();
    InGameStatistics game;
    // With the score of 12000, the 1300 seconds and the distance of 0 below, this game would
    // complete several feats if the player were signed in.
    game.defeatedSnowmans = 3000;

    services->Initialize();
    services->RefreshAchievementCompletitions();
    services->RefreshAchievementCompletitions(0, &game, 12000, 1300, 0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(client->achievementLoads.empty());

    SignIn({{AchievementId(Achievement::FirstGame), true, 100}});
    // The level record is still there and would give 25 percent for All4Levels, but one missing
    // source is enough to hold that back.
    upgradesData.reset();
    services->RefreshAchievementCompletitions();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(client->achievementLoads.size(), 1u);  // the states are still reloaded
}

TEST_F(AchievementRules, SingleGameFeatsAtTheirThresholds) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t score;
        float gameTime;
        uint64_t defeated;
        float distance;
        Reported expected;
    };
    // The first row trips no rule, and the others change only what they are about. Scores, times
    // and defeats count from the threshold itself: 5000, 1200 and 2500 complete, 4999, 1199.9 and
    // 2499 do not. The idle rule is the reverse and needs less than 1, so exactly 1 gives nothing.
    // At 10000 level 0 completes its own score and GreatScore, in that order.
    const Case cases[] = {
        {"an ordinary game", 1, 100, 60, 10, 50, {}},
        {"level 2 at 4999", 2, 4999, 60, 10, 50, {}},
        {"level 2 at 5000", 2, 5000, 60, 10, 50, Completed({Achievement::PeakyPointScore})},
        {"level 3 at 5000", 3, 5000, 60, 10, 50, Completed({Achievement::FancyForestScore})},
        {"level 0 at 10000", 0, 10000, 60, 10, 50,
         Completed({Achievement::PowderingPeninsulaScore, Achievement::GreatScore})},
        {"a level without its own", 7, 9000, 60, 10, 50, {}},
        {"1199.9 s", 1, 100, 1199.9f, 10, 50, {}},
        {"1200 s", 1, 100, 1200, 10, 50, Completed({Achievement::LongGame})},
        {"2499 defeats", 1, 100, 60, 2499, 50, {}},
        {"2500 defeats", 1, 100, 60, 2500, 50, Completed({Achievement::GreatDefeats})},
        {"0.99 m", 1, 100, 60, 10, 0.99f, Completed({Achievement::IdleGame})},
        {"1 m", 1, 100, 60, 10, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SignIn();
        InGameStatistics game;
        game.defeatedSnowmans = c.defeated;
        services->RefreshAchievementCompletitions(c.level, &game, c.score, c.gameTime, c.distance);
        EXPECT_EQ(Reports(), c.expected);
        EXPECT_EQ(client->achievementLoads.size(), 1u);
    }
}

TEST_F(AchievementRules, FeatsNeedTheGamesStatisticsAndAreNeverReportedTwice) {
    SignIn({{AchievementId(Achievement::GreatScore), true, 100}});
    // These numbers would complete several feats, but without the game's statistics none is
    // judged. The states are still requested.
    services->RefreshAchievementCompletitions(0, nullptr, 12000, 1300, 0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(client->achievementLoads.size(), 1u);

    InGameStatistics game;
    // 12000 on level 1 meets both the level's own threshold and that of GreatScore. The 60 seconds
    // and the distance of 50 keep the time and idle feats out.
    services->RefreshAchievementCompletitions(1, &game, 12000, 60, 50);
    EXPECT_EQ(Reports(), Completed({Achievement::WonderVillageScore}));  // GreatScore was done
}

TEST_F(AchievementRules, FailedReportIsLoggedAsAWarning) {
    SignIn();
    // Capturing starts after the sign-in, so only lines from the report and its answer are
    // counted.
    frost::log::Capture log;
    services->AchievementCompleted(Achievement::FirstGame);
    ASSERT_EQ(client->progressReports.size(), 1u);
    client->answerProgress(0, false);
    EXPECT_FALSE(log.contains("Unsuccessful"));  // not inside the answer: on the next drain
    Drain();
    EXPECT_EQ(log.count("Google Play Games: Unsuccessful Achievement Progress Publish!"), 1u);
}

}  // namespace
}  // namespace VELKT::Services::test
