/*
 * Joins the friends' and the global neighbourhood of a board into the single one that readers
 * show.
 */
#include "game/services/HighScores.h"

namespace VELKT::Services {

std::optional<HighScoreAround> HighScoresAround::Merge(
    const std::optional<HighScoreAround>& friends, const std::optional<HighScoreAround>& global) {
    if (!friends) return global;
    if (!global) return friends;
    HighScoreAround merged;
    // A player who leads the friends has no friend above, so the global entry fills that place
    // while Player still comes from the friends' page.
    merged.Above = friends->Above ? friends->Above : global->Above;
    merged.Player = friends->Player ? friends->Player : global->Player;
    merged.Below = friends->Below ? friends->Below : global->Below;
    return merged;
}

std::optional<HighScoreAround> HighScoresAround::BestScores() const {
    return Merge(BestFriendScores, BestGlobalScores);
}

std::optional<HighScoreAround> HighScoresAround::BestTime() const {
    return Merge(BestFriendTime, BestGlobalTime);
}

}  // namespace VELKT::Services
