// How a page of leaderboard entries becomes the player's neighbourhood and the
// short list of friends' records to beat. Pages come ranked, best first.
#pragma once

#include "engine/platform/GamesServiceTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace VELKT::Services {

class LeaderboardPicks {
  public:
    struct Neighbours {
        std::optional<size_t> above;
        size_t player = 0;
        std::optional<size_t> below;
    };

    // Uniform in [first, last], both included.
    static size_t RandomIndex(std::mt19937& random, size_t first, size_t last);

    // The player's first entry; none for an empty id.
    static std::optional<size_t> PlayerIndex(const std::vector<frost::LeaderboardEntry>& entries,
                                             const std::string& userID);
    // The player with one random better and one random worse entry; none without the player.
    static std::optional<Neighbours> PickNeighbours(
        const std::vector<frost::LeaderboardEntry>& entries, const std::string& userID,
        std::mt19937& random);

    // Lowest first; each kept value more than `limitBetween` below the next, the best
    // always kept; then cut to `maxCount` at random, never dropping the lowest
    // entry nor the two best.
    static std::vector<frost::LeaderboardEntry> ThinFriendRecords(
        const std::vector<frost::LeaderboardEntry>& entries, int64_t limitBetween, size_t maxCount,
        std::mt19937& random);
};

}  // namespace VELKT::Services
