/*
 * Builds a service over a scripted client for each test and takes it apart again. SetUp empties
 * the process-wide main-thread queue, so nothing posted by an earlier test runs in this one, then
 * hands the service lambdas that read the fixture's optional data at call time. A test can
 * therefore fill saveData after SetUp. Answers reach the service only through a drain, which
 * SignIn and AnswerPage do themselves.
 */
#include "tests/game/services/ServicesFixture.h"

namespace VELKT::Services::test {

std::string AchievementId(Achievement achievement) {
    return "ach-" + std::string(AchievementName(achievement));
}

std::string LevelBoard(int levelID, bool isTime) {
    return "level" + std::to_string(levelID) + (isTime ? "-time" : "-score");
}

GamesServiceIdentifiers TestIdentifiers() {
    GamesServiceIdentifiers ids;
    ids.bestScore = "best-score";
    ids.bestTime = "best-time";
    // Only levels 0 to 3 get boards, so tests can use 9 as a level without any.
    for (int level = 0; level < 4; ++level)
        ids.levels[level] = {LevelBoard(level, false), LevelBoard(level, true)};
    for (Achievement achievement : AllAchievements())
        if (achievement != Achievement::TotalGames)
            ids.achievements[achievement] = AchievementId(achievement);
    return ids;
}

frost::LeaderboardPage Page(std::initializer_list<std::pair<std::string, int64_t>> entries) {
    frost::LeaderboardPage page;
    int64_t rank = 1;
    // Ranks follow the order given, not the values: {{"fred", 900}, {"me", 500}} makes fred 1 and
    // me 2.
    for (const auto& [user, value] : entries) page.entries.push_back({rank++, user, value});
    return page;
}

void ServicesFixture::SetUp() {
    frost::MainThreadQueue::main().clear();
    frost::log::setEchoToStderr(false);
    client = std::make_shared<ScriptedGamesServiceClient>();
    services = std::make_unique<GooglePlayServices>(client, TestIdentifiers());
    services->SetRandomSeed(1);
    services->SetContext(
        {[this]() -> const SaveData* { return saveData ? &*saveData : nullptr; },
         [this]() -> const UpgradesData* { return upgradesData ? &*upgradesData : nullptr; },
         {}});
}

void ServicesFixture::TearDown() {
    services.reset();
    frost::MainThreadQueue::main().drain();  // late answers must find nothing to touch
    frost::MainThreadQueue::main().clear();
}

void ServicesFixture::SignIn(std::vector<frost::AchievementState> cached) {
    services->Initialize();
    services->StartupLogin();
    client->localProfile = std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me");
    client->answerAuthentication(0, frost::GamesSignInStatus::Success);
    Drain();
    // This load exists only once the drain above has delivered the sign-in result, hence two
    // separate drains.
    client->answerAchievements(0, std::move(cached));
    Drain();
    ForgetCalls();
}

// Drops the pending callbacks unanswered, so index 0 is the next call a test causes. The
// initialize and sign-out counters and localProfile stay.
void ServicesFixture::ForgetCalls() {
    client->authentications.clear();
    client->achievementLoads.clear();
    client->progressReports.clear();
    client->scoreReports.clear();
    client->scoreLoads.clear();
    client->userLoads.clear();
    client->screens.clear();
}

void ServicesFixture::AnswerPage(const std::string& board, frost::LeaderboardCollection collection,
                                 std::optional<frost::LeaderboardPage> page) {
    int index = client->findScoreLoad(board, collection);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_GE(index, 0) << "no pending load of " << board;
    client->answerScores(static_cast<size_t>(index), std::move(page));
    Drain();
}

std::vector<std::pair<std::string, double>> ServicesFixture::Reports() const {
    std::vector<std::pair<std::string, double>> reports;
    for (const auto& report : client->progressReports)
        reports.emplace_back(report.achievementId, report.percent);
    return reports;
}

}  // namespace VELKT::Services::test
