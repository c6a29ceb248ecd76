// The base of every control that takes focus and presses: Button, Toggle,
// Slider, ChoiceList. Tints its target graphic by state (normal, highlighted,
// pressed, selected, disabled), is interactable only when its own flag and
// every canvas group above allow it, and names its neighbours for keyboard
// and game-pad navigation: explicitly, or found by geometry.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

#include <algorithm>
#include <vector>

namespace frost {

class Selectable : public UiBehaviour {
  public:
    enum class State : int { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Navigation : int { None, Automatic, Explicit };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on its own object
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // real seconds
    Navigation navigation = Navigation::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    // Its flag, every canvas group above, and active and enabled.
    bool isInteractable() const;
    State state() const;
    bool isSelected() const;
    bool isPressed() const { return pressedBy_.n != 0; }
    bool isHovered() const { return hoveredBy_.n != 0; }
    Graphic* graphic() const;

    // The neighbour in screen direction `direction` (up = +y): the explicit
    // one, or the closest interactable selectable that way.
    Selectable* findNeighbour(Vec2 direction) const;
    // Every enabled selectable of the scene, in creation order.
    static const std::vector<Selectable*>& all();

    // Navigation input while selected; true when the control used it (a
    // slider moving) so the selection stays.
    virtual bool onMove(Vec2 direction);
    virtual void onSubmit() {}
    virtual void onSelect() {}
    virtual void onDeselect() {}

    bool wantsPress() const override { return true; }
    void onPointerEnter(const PointerEvent&) override { ++hoveredBy_.n; }
    void onPointerExit(const PointerEvent&) override {
        hoveredBy_.n = std::max(0, hoveredBy_.n - 1);
    }
    void onPointerDown(const PointerEvent&) override { ++pressedBy_.n; }
    void onPointerUp(const PointerEvent&) override { pressedBy_.n = std::max(0, pressedBy_.n - 1); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void reflect(Fields& f) override;
    // Applies the tint at once (tests, first frame).
    void snapTint();

  private:
    Color tintFor(State s) const;
    // Pointers over it and pressing it; a clone starts with none.
    struct PointerCount {
        int n = 0;
        PointerCount() = default;
        PointerCount(const PointerCount&) {}
        PointerCount& operator=(const PointerCount&) { return *this; }
    };
    PointerCount hoveredBy_, pressedBy_;
    bool tintSet_ = false;
};

}  // namespace frost
