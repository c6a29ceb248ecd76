// Leaderboard data as the menus and the level controller read it: single
// entries, the player's neighbourhood, and friends' records of one level.
#pragma once

#include "game/services/UserData.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace VELKT::Services {

using TimeSpan = std::chrono::milliseconds;

// One entry: a score or a time span, never both.
class UserHighScore {
  public:
    UserHighScore(int32_t rank, UserDataPtr user, int32_t scores)
        : Rank(rank), User(std::move(user)), Scores(scores) {}
    UserHighScore(int32_t rank, UserDataPtr user, TimeSpan time)
        : Rank(rank), User(std::move(user)), Time(time) {}

    int32_t Rank;  // 1 is the best
    UserDataPtr User;
    std::optional<int32_t> Scores;
    std::optional<TimeSpan> Time;
};

// The player's entry with one better (Above) and one worse (Below) entry.
struct HighScoreAround {
    std::optional<UserHighScore> Above;
    std::optional<UserHighScore> Player;
    std::optional<UserHighScore> Below;
};

struct HighScoresAround {
    std::optional<HighScoreAround> BestFriendScores;
    std::optional<HighScoreAround> BestGlobalScores;
    std::optional<HighScoreAround> BestFriendTime;
    std::optional<HighScoreAround> BestGlobalTime;

    // Each place from the friends' neighbourhood when it has one, else the global one.
    std::optional<HighScoreAround> BestScores() const;
    std::optional<HighScoreAround> BestTime() const;

    static std::optional<HighScoreAround> Merge(const std::optional<HighScoreAround>& friends,
                                                const std::optional<HighScoreAround>& global);
};

// Friends' records of one level, lowest first; each list absent until loaded.
struct HighScoreRecords {
    std::optional<std::vector<UserHighScore>> Scores;
    std::optional<std::vector<UserHighScore>> Times;
};

// The binding's cached state of one achievement.
struct AchievementProgressEntry {
    AchievementProgressEntry(bool completed, int32_t percent)
        : isCompleted(completed), progress(percent < 0 ? 0 : (percent > 100 ? 100 : percent)) {}

    bool isCompleted;
    int32_t progress;  // 0..100
};

}  // namespace VELKT::Services
