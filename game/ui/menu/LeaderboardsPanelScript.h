// A leaderboard view of two columns, best scores and best game times, each
// the player's neighbourhood; the services panel shows one per board.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HighScores.h"
#include "game/ui/menu/LeaderboardCategoryScript.h"

namespace VELKT::UI::Menu {

class LeaderboardsPanelScript : public frost::Component {
  public:
    frost::Ref<LeaderboardCategoryScript> scoreLeaderboard, timeLeaderboard;

    void reflect(frost::Fields& f) override;
    // Nothing for none.
    void Refresh(const Services::HighScoresAround* highScores);
    // Hides every entry: a board with no data yet.
    void Clear();
};

}  // namespace VELKT::UI::Menu
