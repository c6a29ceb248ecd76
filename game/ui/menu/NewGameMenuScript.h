// The level choice: one button per level scene of the menu that exists as a
// scene file, cloned from a template button, each loading its level. The
// buttons lead the panel's focus order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace frost {
class Button;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class NewGameMenuScript : public frost::Component {
  public:
    frost::Ref<frost::Object> levelSelectionPanel;
    frost::Ref<frost::Button> levelButtonTemplate;  // inactive; its first Text takes the name
    std::vector<std::string> levelNameKeys;         // "PreloadedUI" keys, parallel to levelScenes

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

    const std::vector<frost::Ref<frost::Button>>& LevelButtons() const { return _buttons; }

  private:
    void BuildButtons();
    std::vector<frost::Ref<frost::Button>> _buttons;
    bool _built = false;
};

}  // namespace VELKT::UI::Menu
