// One leaderboard line: rank, score or game time, the player's name and
// picture. While active it fills in a name or picture the games service loads
// after the scores. The overlay's beaten-record panel shows the friend just
// passed with it; the menu's boards show three per column.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HighScores.h"

#include <cstdint>
#include <string>

namespace frost {
class Image;
class Text;
}  // namespace frost

namespace VELKT::UI {

class LeaderboardEntryScript : public frost::Component {
  public:
    frost::Ref<frost::Text> rankText, scoreText, userNameText;
    frost::Ref<frost::Image> userIconImage;

    void Refresh(const Services::UserHighScore& highScore);
    void Refresh(const Services::UserData* user);
    const std::string& UserID() const { return _userID; }
    // [d.]hh:mm:ss of whole seconds, halves to the even second.
    static std::string TimeSpanText(Services::TimeSpan time);
    // Shows a user's picture on an image (mirrored when the service sends them
    // upside down) or clears it; the image's object is shown exactly when it
    // has a picture. The sprite is "avatar/" and the user's id.
    static void ShowAvatar(frost::Image* image, const Services::UserData* user);

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;

  private:
    std::string _userID;
    uint64_t _token = 0;
    bool _subscribed = false;
};

}  // namespace VELKT::UI
