// The main panel: Continue only while a game is going, the full-screen button
// hidden, and the games-service buttons shown as the services allow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace frost {
class Button;
}

namespace VELKT::UI::Menu {

class MainMenuScript : public frost::Component {
  public:
    frost::Ref<frost::Button> fullscreenButton, continueButton, servicesButton, leaderboardsButton,
        achievementsButton;
    frost::Ref<frost::Object> servicesPanel;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

    // The services button: the profile panel when signed in, else the sign-in.
    void Services();
    void Leaderboards();
    void Achievements();
};

}  // namespace VELKT::UI::Menu
