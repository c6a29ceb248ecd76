// An on/off selectable: a click or submit flips isOn, shows or hides its
// check mark object and runs onValueChanged with 1 or 0.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallbacks.h"

#include <functional>

namespace frost {

class Toggle : public Selectable {
  public:
    bool isOn = false;
    Ref<Object> checkmark;  // active exactly while on
    std::vector<UiCall> onValueChanged;
    std::function<void(Toggle&)> changed;

    // Sets the value; callbacks run when it changed and `notify`.
    void setIsOn(bool on, bool notify = true);

    void onPointerClick(const PointerEvent&) override;
    void onSubmit() override;
    void start() override { showCheckmark(); }
    void reflect(Fields& f) override;

  private:
    void showCheckmark();
};

}  // namespace frost
