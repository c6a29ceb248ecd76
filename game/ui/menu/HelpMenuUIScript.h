// The controls help: one block per kind of input the player has (mouse,
// keyboard, game pad, touch screen), re-checked every frame so a pad plugged
// in while the panel is open gets its help, and the touch scheme's toggle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace frost {
class Toggle;
}

namespace VELKT::UI::Menu {

class HelpMenuUIScript : public frost::Component {
  public:
    frost::Ref<frost::Object> mouseHelp, keyboardHelp, gamepadHelp, touchHelp, touchPointHelp,
        touchSwipeHelp;
    frost::Ref<frost::Toggle> touchControlModeToggle;

    // Whether the device has a mouse and a keyboard; unset: every desktop
    // build does and Android does not (tests set it).
    static inline std::function<bool()> keyboardAndMousePresent;
    static bool KeyboardAndMousePresent();

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The toggle's callback: ignored while the panel sets the toggle itself.
    void ChangeTouchControlMode(bool swipeMode);

  private:
    void ShowDevices();

    bool _enabled = false;
};

}  // namespace VELKT::UI::Menu
