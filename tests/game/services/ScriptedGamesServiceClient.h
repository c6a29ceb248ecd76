// A games-service client whose every answer the test chooses. Calls wait in
// the lists below, oldest first; answer...(i, ...) takes call i out and posts
// its result to the main-thread queue, so it arrives at the next drain (never
// inside the call), in whatever order the test answers.
#pragma once

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/GamesServiceClient.h"

#include <optional>
#include <string>
#include <vector>

namespace VELKT::Services::test {

class ScriptedGamesServiceClient : public frost::GamesServiceClient {
  public:
    struct Authentication {
        frost::GamesSignInPrompt prompt;
        SignInCallback callback;
    };
    struct ProgressReport {
        std::string achievementId;
        double percent;
        ResultCallback callback;
    };
    struct ScoreReport {
        int64_t value;
        std::string leaderboardId;
        ResultCallback callback;
    };
    struct ScoreLoad {
        std::string leaderboardId;
        frost::LeaderboardStart start;
        int rowCount;
        frost::LeaderboardCollection collection;
        frost::LeaderboardTimeSpan timeSpan;
        PageCallback callback;
    };
    struct UserLoad {
        std::vector<std::string> userIds;
        UsersCallback callback;
    };

    std::vector<Authentication> authentications;
    std::vector<AchievementsCallback> achievementLoads;
    std::vector<ProgressReport> progressReports;
    std::vector<ScoreReport> scoreReports;
    std::vector<ScoreLoad> scoreLoads;
    std::vector<UserLoad> userLoads;
    std::vector<std::string> screens;  // "leaderboards", "leaderboard:<id>", "achievements"
    int initializeCalls = 0;
    int signOutCalls = 0;
    bool isActive = false;
    // What localUser() gives; the test sets it before answering a sign-in.
    std::shared_ptr<frost::GamesServiceProfile> localProfile;
    frost::PerformanceTunerResult tunerResult = frost::PerformanceTunerResult::Ok;

    void answerAuthentication(size_t index, frost::GamesSignInStatus status);
    void answerAchievements(size_t index,
                            std::optional<std::vector<frost::AchievementState>> states);
    void answerProgress(size_t index, bool succeeded);
    void answerScoreReport(size_t index, bool succeeded);
    void answerScores(size_t index, std::optional<frost::LeaderboardPage> page);
    void answerUsers(size_t index, std::vector<std::shared_ptr<frost::GamesServiceProfile>> users);

    // The index of the oldest pending load of that board and collection, or -1.
    int findScoreLoad(const std::string& leaderboardId,
                      frost::LeaderboardCollection collection) const;
    int findScoreReport(const std::string& leaderboardId) const;

    void initialize(const frost::GamesServiceConfig&) override { ++initializeCalls; }
    void activate() override { isActive = true; }
    bool active() const override { return isActive; }
    void authenticate(frost::GamesSignInPrompt prompt, SignInCallback callback) override;
    std::shared_ptr<frost::GamesServiceProfile> localUser() override { return localProfile; }
    void signOut() override { ++signOutCalls; }
    void loadAchievements(AchievementsCallback callback) override;
    void reportProgress(const std::string& achievementId, double percent,
                        ResultCallback callback) override;
    void loadUsers(const std::vector<std::string>& userIds, UsersCallback callback) override;
    void loadScores(const std::string& leaderboardId, frost::LeaderboardStart start, int rowCount,
                    frost::LeaderboardCollection collection, frost::LeaderboardTimeSpan timeSpan,
                    PageCallback callback) override;
    void reportScore(int64_t value, const std::string& leaderboardId,
                     ResultCallback callback) override;
    void showLeaderboards() override { screens.push_back("leaderboards"); }
    void showLeaderboard(const std::string& id) override { screens.push_back("leaderboard:" + id); }
    void showAchievements() override { screens.push_back("achievements"); }
    frost::PerformanceTunerResult startPerformanceTuner(
        const frost::PerformanceTunerAnnotation&) override {
        return tunerResult;
    }
};

}  // namespace VELKT::Services::test
