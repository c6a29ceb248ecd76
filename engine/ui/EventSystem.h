// Routes pointers and navigation to the UI of its scene. Pointers (the mouse
// and the primary touch through the named actions, every other finger from
// the input system, or any pointer injected directly) hit the top raycast target front to back and
// get enter, exit, down, up, click and drag; scroll goes to the nearest scroll view. One control at
// a time is selected; the navigate action moves the selection (explicit neighbours or by geometry)
// with key repeat, submit presses it and cancel runs the cancel handlers. IsPointerOverUI tells
// callers a pointer is over the UI, so a press on a control does not also act in the world.
#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiCallbacks.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace frost {

class Selectable;

class EventSystem : public Component {
  public:
    static constexpr int64_t kMousePointer = -1;

    std::string pointAction = "UIPoint", clickAction = "UIClick", scrollAction = "UIScroll";
    std::string navigateAction = "UINavigate", submitAction = "UISubmit", cancelAction = "UICancel";
    Ref<Selectable> firstSelected;
    float dragThreshold = 10.0f;                  // pixels
    float repeatDelay = 0.5f, repeatRate = 0.1f;  // real seconds
    std::vector<UiCall> onCancel;
    std::function<void()> cancelled;

    // The enabled one that was enabled last, or null.
    static EventSystem* current();

    Selectable* selected() const;
    void setSelected(Selectable* s);

    // Pointer input in screen pixels (origin bottom-left), applied in order in update().
    void pointerMove(int64_t pointer, Vec2 position);
    void pointerDown(int64_t pointer, Vec2 position);
    void pointerUp(int64_t pointer, Vec2 position);
    void scroll(int64_t pointer, Vec2 notches);
    void navigate(Vec2 direction);  // a key press or stick push; Vec2(0) releases
    void submit();
    void cancel();

    // Whether the pointer's last position is over a raycast target.
    bool IsPointerOverUI(int64_t pointer = kMousePointer);
    bool isDragging(int64_t pointer) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void reflect(Fields& f) override;

  private:
    struct Pointer {
        Vec2 position{0.0f}, pressPosition{0.0f};
        bool down = false, dragging = false;
        Ref<UiBehaviour> hovered, pressed, dragTarget;
    };
    struct Input {
        enum class Kind { Move, Down, Up, Scroll, Navigate, Submit, Cancel } kind;
        int64_t pointer;
        Vec2 value;
    };

    void apply(const Input& in);
    void moveSelection(Vec2 direction);
    PointerEvent event(int64_t id, const Pointer& p, Vec2 delta = Vec2(0)) const;
    // A finger other than the primary touch, as a pointer of its own.
    void secondaryTouch(const InputEvent& e);
    UiBehaviour* behaviourAt(Vec2 pixel, bool (UiBehaviour::*wants)() const) const;

    std::vector<Input> queue_;
    std::map<int64_t, Pointer> pointers_;
    Ref<Selectable> selected_;
    Vec2 navigation_{0.0f};
    double nextRepeat_ = 0;
    Vec2 actionPointer_{0.0f};
    // Subscriptions belong to the live component; a clone subscribes on its own.
    struct Subscriptions {
        std::vector<InputSubscription> list;
        Subscriptions() = default;
        Subscriptions(const Subscriptions&) {}
        Subscriptions& operator=(const Subscriptions&) { return *this; }
    };
    Subscriptions subscriptions_;
};

}  // namespace frost
