// The local games service's data in one SQLite file: the player's profile,
// achievement states, every board's entries and the rivals. A file that SQLite finds
// is not a database or is damaged is set aside (NAME.corrupt, then NAME.corrupt-2 ...)
// and replaced by a fresh one; one that is locked by another process is left alone
// and the run keeps its data in memory.
#pragma once

#include "engine/platform/GamesServiceTypes.h"
#include "engine/platform/local/LocalRivals.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace frost {

class LocalGamesStore {
  public:
    static constexpr const char* kFileName = "games-service.sqlite";
    static constexpr int kBusyTimeoutMs = 2000;

    struct Player {
        std::string id;
        std::string name;
    };
    struct RankedEntry {
        std::string userId;
        int64_t value = 0;
    };

    static constexpr const char* kDefaultPlayerName = "Player";

    // Opens or creates kFileName in `folder`; an empty folder keeps everything in
    // memory. A new store names its player `playerName` (empty: the default); a
    // stored name is kept.
    explicit LocalGamesStore(const std::filesystem::path& folder,
                             std::string playerName = kDefaultPlayerName);
    ~LocalGamesStore();
    LocalGamesStore(const LocalGamesStore&) = delete;
    LocalGamesStore& operator=(const LocalGamesStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    // Empty while kept in memory.
    const std::filesystem::path& file() const { return file_; }

    // Made once per database, then kept.
    const Player& player() const { return player_; }
    bool signedOut();
    void setSignedOut(bool signedOut);

    // Replaces every rival with these and their entries.
    void putRivals(const std::vector<LocalRival>& rivals);
    std::optional<std::string> userName(const std::string& userId);

    std::optional<std::vector<AchievementState>> achievements();
    // Keeps the highest percent; 100 or more completes.
    bool reportProgress(const std::string& achievementId, double percent);

    // Keeps the player's best (largest) value on that board.
    bool reportScore(const std::string& leaderboardId, const std::string& userId, int64_t value);
    // The board's entries, larger values first (earlier entries first among equals).
    std::optional<std::vector<RankedEntry>> ranked(const std::string& leaderboardId,
                                                   bool friendsOnly);

  private:
    bool open(const std::string& path, std::string& error);
    bool prepare(std::string& error);
    void setAsideAndReopen(const std::string& why);
    // Marks the file as damaged for a not-a-database or corrupt result code.
    void noteFailure(int code);
    void close();
    bool exec(const char* sql, std::string& error);
    std::optional<std::string> meta(const std::string& key);
    bool setMeta(const std::string& key, const std::string& value);
    void loadOrCreatePlayer(std::string defaultName);
    void warn(const std::string& what, const std::string& error) const;

    sqlite3* db_ = nullptr;
    bool corrupt_ = false;  // the last open or check found real damage
    std::filesystem::path file_;
    Player player_;
};

}  // namespace frost
