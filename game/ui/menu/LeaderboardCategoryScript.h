// One column of a leaderboard view, scores or game times: the player ranked
// just above, the player, and the player just below. Absent places are hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HighScores.h"
#include "game/ui/hud/LeaderboardEntryScript.h"

#include <optional>

namespace VELKT::UI::Menu {

class LeaderboardCategoryScript : public frost::Component {
  public:
    frost::Ref<LeaderboardEntryScript> above, player, below;
    bool isTime = false;

    void reflect(frost::Fields& f) override;

    // This column's merged neighbourhood of the boards; nothing for none.
    void Refresh(const Services::HighScoresAround* around);
    void Refresh(const std::optional<Services::HighScoreAround>& around);
    static void Refresh(LeaderboardEntryScript* entry,
                        const std::optional<Services::UserHighScore>& highScore);
};

}  // namespace VELKT::UI::Menu
