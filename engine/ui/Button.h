// A selectable that runs its onClick calls when clicked, tapped or submitted.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallbacks.h"

#include <functional>

namespace frost {

class Button : public Selectable {
  public:
    std::vector<UiCall> onClick;
    // For code that holds the button itself; runs after the named calls.
    std::function<void(Button&)> clicked;

    // What a click does, when interactable.
    void press();

    void onPointerClick(const PointerEvent&) override { press(); }
    void onSubmit() override { press(); }
    void reflect(Fields& f) override;
};

}  // namespace frost
