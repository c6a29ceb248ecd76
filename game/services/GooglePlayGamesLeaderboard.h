// One leaderboard of the games service: uploads a value, loads the friends' and
// the public page around the player and announces what arrived.
#pragma once

#include "engine/platform/GamesServiceClient.h"
#include "game/services/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VELKT::Services {

struct GooglePlayGamesLeaderboardEntriesLoadedEventArgs : EventArgs {
    GooglePlayGamesLeaderboardEntriesLoadedEventArgs(std::optional<int32_t> levelID,
                                                     std::vector<frost::LeaderboardEntry> entries,
                                                     bool isGlobal)
        : LevelID(levelID), Entries(std::move(entries)), IsGlobal(isGlobal) {}
    const std::optional<int32_t> LevelID;                // absent for the all-level boards
    const std::vector<frost::LeaderboardEntry> Entries;  // rank ascending
    const bool IsGlobal;  // the public page; false for the friends' page
};

class GooglePlayGamesLeaderboard {
  public:
    static constexpr int FRIEND_ROWS = 25;
    static constexpr int GLOBAL_ROWS = 10;

    // An empty identifier makes every operation do nothing.
    GooglePlayGamesLeaderboard(std::shared_ptr<frost::GamesServiceClient> client,
                               std::string leaderboardID, std::optional<int32_t> levelID);
    GooglePlayGamesLeaderboard(const GooglePlayGamesLeaderboard&) = delete;
    GooglePlayGamesLeaderboard& operator=(const GooglePlayGamesLeaderboard&) = delete;

    const std::string& LeaderboardID() const { return _leaderboardID; }
    std::optional<int32_t> LevelID() const { return _levelID; }

    // Reports the value; on success calls `onUploaded` (if any), then raises ScoreUploaded.
    void UploadScore(int64_t value, std::function<void()> onUploaded = {});
    void LoadFriendEntries();
    void LoadGlobalEntries();
    void LoadEntries();  // friends first, then the public page
    void Show();

    Event<GooglePlayGamesLeaderboard, EventArgs> ScoreUploaded;
    Event<GooglePlayGamesLeaderboard, GooglePlayGamesLeaderboardEntriesLoadedEventArgs>
        EntriesLoaded;

  private:
    void LoadPage(int rows, frost::LeaderboardCollection collection, bool isGlobal);
    void OnPageLoaded(std::optional<frost::LeaderboardPage> page, bool isGlobal);

    std::shared_ptr<frost::GamesServiceClient> _client;
    std::string _leaderboardID;
    std::optional<int32_t> _levelID;
    // Callbacks of a board that is gone must not touch it.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace VELKT::Services
