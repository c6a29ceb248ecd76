// The games service on desktop: one local player, achievements and every
// leaderboard kept in an SQLite file in the data folder, with a few local rivals
// on the boards. Answers on a later frame through the main-thread queue, like a
// service over the network would. Its "screens" are the game's own views
// (GamesServiceClient::setScreenHandler); without them, a log line.
#pragma once

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/GamesServiceClient.h"

#include <filesystem>
#include <memory>
#include <string>

namespace frost {

class LocalGamesService final : public GamesServiceClient {
  public:
    static constexpr int kMaxRows = 25;

    // `dataFolder` empty keeps everything in memory; `rivalsFile` empty means no
    // rivals. `playerName` names the player of a new store (the game's choice;
    // empty: a neutral default).
    explicit LocalGamesService(const std::filesystem::path& dataFolder,
                               const std::filesystem::path& rivalsFile = {},
                               std::string playerName = {},
                               MainThreadQueue& queue = MainThreadQueue::main());
    ~LocalGamesService() override;

    // Empty while the data is kept in memory.
    std::filesystem::path databaseFile() const;

    void initialize(const GamesServiceConfig& config) override;
    void activate() override;
    bool active() const override;

    void authenticate(GamesSignInPrompt prompt, SignInCallback callback) override;
    std::shared_ptr<GamesServiceProfile> localUser() override;
    void signOut() override;

    void loadAchievements(AchievementsCallback callback) override;
    void reportProgress(const std::string& achievementId, double percent,
                        ResultCallback callback) override;
    void loadUsers(const std::vector<std::string>& userIds, UsersCallback callback) override;
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                    PageCallback callback) override;
    void reportScore(int64_t value, const std::string& leaderboardId,
                     ResultCallback callback) override;

    void showLeaderboards() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;

  private:
    struct State;

    // Runs `work` on a later drain, unless this service is gone by then.
    template <class Work>
    void later(Work work);

    std::shared_ptr<State> state_;
    MainThreadQueue& queue_;
};

}  // namespace frost
