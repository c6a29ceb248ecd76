// A selectable that runs its onClick calls when clicked, tapped or submitted.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallbacks.h"

#include <functional>
#include <utility>
#include <vector>

namespace frost {

class Button : public Selectable {
  public:
    std::vector<UiCall> onClick;
    // For code that holds the button itself; runs after the named calls.
    std::function<void(Button&)> clicked;

    // Listeners that code connects for as long as it needs them (a click
    // sound); `connect` gives the id that `disconnect` takes. A clone starts
    // with none.
    int connect(std::function<void(Button&)> listener);
    void disconnect(int id);

    // What a click does, when interactable.
    void press();

    void onPointerClick(const PointerEvent&) override { press(); }
    void onSubmit() override { press(); }
    void reflect(Fields& f) override;

  private:
    struct Listeners {
        std::vector<std::pair<int, std::function<void(Button&)>>> list;
        int next = 1;
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
    };
    Listeners listeners_;
};

}  // namespace frost
