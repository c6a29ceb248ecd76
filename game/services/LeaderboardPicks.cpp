/*
 * Picks entries out of a ranked page by position and by value, drawing from the caller's
 * generator, whose state advances with each real choice.
 */
#include "game/services/LeaderboardPicks.h"

#include <algorithm>

namespace VELKT::Services {
namespace {

// a + limit < b, in a width where extreme values from the service cannot overflow.
bool MoreThanApart(int64_t a, int64_t b, int64_t limit) {
    return static_cast<__int128>(a) + limit < static_cast<__int128>(b);
}

}  // namespace

size_t LeaderboardPicks::RandomIndex(std::mt19937& random, size_t first, size_t last) {
    // A single candidate is returned without a draw, so the generator does not advance.
    if (last <= first) return first;
    uint64_t span = static_cast<uint64_t>(last - first) + 1;
    // Scales a 32-bit draw to the span: with four candidates, a draw of 2147483648 gives offset 2.
    // The draw is below 2^32, so the offset stays below the span.
    return first + static_cast<size_t>((static_cast<uint64_t>(random()) * span) >> 32);
}

std::optional<size_t> LeaderboardPicks::PlayerIndex(
    const std::vector<frost::LeaderboardEntry>& entries, const std::string& userID) {
    if (userID.empty()) return std::nullopt;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].userId == userID) return i;
    return std::nullopt;
}

std::optional<LeaderboardPicks::Neighbours> LeaderboardPicks::PickNeighbours(
    const std::vector<frost::LeaderboardEntry>& entries, const std::string& userID,
    std::mt19937& random) {
    std::optional<size_t> player = PlayerIndex(entries, userID);
    if (!player) return std::nullopt;
    Neighbours picked;
    picked.player = *player;
    // The test also keeps `*player - 1` from wrapping around at index 0.
    if (*player > 0) picked.above = RandomIndex(random, 0, *player - 1);
    if (*player + 1 < entries.size())
        picked.below = RandomIndex(random, *player + 1, entries.size() - 1);
    return picked;
}

std::vector<frost::LeaderboardEntry> LeaderboardPicks::ThinFriendRecords(
    const std::vector<frost::LeaderboardEntry>& entries, int64_t limitBetween, size_t maxCount,
    std::mt19937& random) {
    std::vector<frost::LeaderboardEntry> kept(entries.rbegin(), entries.rend());
    size_t i = 0;
    while (i + 1 < kept.size()) {
        // Of two entries too close together the lower goes, and `i` stays to test its successor.
        // With a limit of 100, the values 100, 150, 300 become 150, 300.
        if (MoreThanApart(kept[i].value, kept[i + 1].value, limitBetween))
            ++i;
        else
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Positions 1 .. count-3: the lowest entry and the two best stay.
    while (kept.size() > maxCount && kept.size() >= 4) {
        // Four entries leave only position 1 to remove. With three the loop stops, even if
        // `maxCount` is smaller.
        size_t victim = RandomIndex(random, 1, kept.size() - 3);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    return kept;
}

}  // namespace VELKT::Services
