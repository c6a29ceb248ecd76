// Tints a text with the level's daylight colour: brighter when the nearest
// control on its object or above can be used (or there is none), darker when
// it cannot. Unlike the buttons it keeps the daylight's own opacity times k.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace frost {
class Selectable;
class Text;
}  // namespace frost

namespace VELKT::UI {

class DayLightTextUIScript : public frost::Component {
  public:
    // Empty: the text on this object.
    frost::Ref<frost::Text> text;

    frost::Color TargetColor() const;
    frost::Color CurrentColor() const { return _currentColor; }
    frost::Selectable* Parent() const { return _parent.get(); }

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

  private:
    frost::Text* Label() const;
    frost::Color _currentColor = frost::Color::white();
    frost::Ref<frost::Selectable> _parent;
};

}  // namespace VELKT::UI
