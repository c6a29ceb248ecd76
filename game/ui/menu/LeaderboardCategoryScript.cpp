/*
 * Narrows the player's standings through three overloads: the first picks times or scores by
 * isTime, the second spreads the result over the three rows, the third fills or hides one row.
 * Missing data at the first two steps leaves the rows as they were; a missing value at the third
 * hides the row.
 */
#include "game/ui/menu/LeaderboardCategoryScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/ui/menu/ShowObject.h"

namespace VELKT::UI::Menu {

void LeaderboardCategoryScript::reflect(frost::Fields& f) {
    f("above", above)("player", player)("below", below)("isTime", isTime);
}

void LeaderboardCategoryScript::Refresh(const Services::HighScoresAround* around) {
    if (!around) return;
    Refresh(isTime ? around->BestTime() : around->BestScores());
}

void LeaderboardCategoryScript::Refresh(const std::optional<Services::HighScoreAround>& around) {
    if (!around) return;
    Refresh(above.get(), around->Above);
    Refresh(player.get(), around->Player);
    Refresh(below.get(), around->Below);
}

void LeaderboardCategoryScript::Refresh(LeaderboardEntryScript* entry,
                                        const std::optional<Services::UserHighScore>& highScore) {
    if (!entry) return;
    ShowObject(&entry->object(), highScore.has_value());
    if (highScore) entry->Refresh(*highScore);
}

}  // namespace VELKT::UI::Menu
