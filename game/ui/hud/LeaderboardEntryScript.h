// One leaderboard line: rank, score or game time, and the player's name. The
// overlay's beaten-record panel shows the friend just passed with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HighScores.h"

#include <string>

namespace frost {
class Text;
}

namespace VELKT::UI {

class LeaderboardEntryScript : public frost::Component {
  public:
    frost::Ref<frost::Text> rankText, scoreText, userNameText;

    void Refresh(const Services::UserHighScore& highScore);
    void Refresh(const Services::UserData* user);
    const std::string& UserID() const { return _userID; }
    // [d.]hh:mm:ss of whole seconds, halves to the even second.
    static std::string TimeSpanText(Services::TimeSpan time);

    void reflect(frost::Fields& f) override;

  private:
    std::string _userID;
};

}  // namespace VELKT::UI
