/*
 * Passes one set of standings to both columns, each of which picks its own half, and can blank all
 * their rows.
 */
#include "game/ui/menu/LeaderboardsPanelScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace VELKT::UI::Menu {

void LeaderboardsPanelScript::reflect(frost::Fields& f) {
    f("scoreLeaderboard", scoreLeaderboard)("timeLeaderboard", timeLeaderboard);
}

void LeaderboardsPanelScript::Refresh(const Services::HighScoresAround* highScores) {
    if (!highScores) return;
    if (scoreLeaderboard) scoreLeaderboard->Refresh(highScores);
    if (timeLeaderboard) timeLeaderboard->Refresh(highScores);
}

void LeaderboardsPanelScript::Clear() {
    // Refresh ignores a null pointer and would leave old rows showing, so clearing calls the
    // static row overload directly, where nullopt hides the entry.
    for (LeaderboardCategoryScript* column : {scoreLeaderboard.get(), timeLeaderboard.get()}) {
        if (!column) continue;
        for (LeaderboardEntryScript* entry :
             {column->above.get(), column->player.get(), column->below.get()})
            LeaderboardCategoryScript::Refresh(entry, std::nullopt);
    }
}

}  // namespace VELKT::UI::Menu
