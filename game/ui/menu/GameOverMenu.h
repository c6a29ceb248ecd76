// The results of the game that just ended: the level's name, the score and
// the game time, the local records of the level, and once signed in the
// online neighbourhood by score and time, which replaces the local records.
// A text the string table lacks hides the element that would show it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HighScores.h"

#include <cstdint>
#include <memory>

namespace frost {
class Button;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class GameOverMenu : public frost::Component {
  public:
    frost::Ref<frost::Text> levelNameText;
    frost::Ref<frost::Object> scorePanel;
    frost::Ref<frost::Text> scoreText, timeText;
    frost::Ref<frost::Object> highscorePanel;
    frost::Ref<frost::Text> highscoreText, timeRecordText;
    // The neighbourhood view: its panel and the text the entries are written into.
    frost::Ref<frost::Object> leaderboardsPanel;
    frost::Ref<frost::Text> leaderboardsText;
    frost::Ref<frost::Object> directLeaderboardsPanel;
    frost::Ref<frost::Button> leaderboardsButton;
    frost::Ref<frost::Button> gameOverOkButton;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void ShowScoreLeaderboards();
    void ShowTimeLeaderboards();
    void ShowLeaderboards();
    void RefreshHighScores(const std::shared_ptr<const Services::HighScoresAround>& highScores);

    // Game time as shown: whole seconds, halves to the even second.
    static Services::TimeSpan ShownTime(float seconds);

  private:
    bool _subscribed = false;
    uint64_t _uploadedToken = 0, _changedToken = 0;
};

}  // namespace VELKT::UI::Menu
