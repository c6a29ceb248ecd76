// The pointer and navigation events the EventSystem sends to UI components.
// A pointer that goes down on an element presses the nearest enclosing
// component that wantsPress(); once it moves past the drag threshold, the
// nearest one that wantsDrag() takes the drag (a scroll view under a button).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace frost {

struct PointerEvent {
    int64_t pointerId = -1;  // -1 the mouse (or the primary touch through actions); else a finger
    Vec2 position{0.0f};     // screen pixels, origin bottom-left, y up
    Vec2 delta{0.0f};        // since the last event of this pointer
    Vec2 pressPosition{0.0f};
    Vec2 scroll{0.0f};  // wheel notches, +y away from the player
};

class UiBehaviour : public Component {
  public:
    virtual bool wantsPress() const { return false; }
    virtual bool wantsDrag() const { return false; }
    virtual bool wantsScroll() const { return false; }

    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Down and up on the same element without a drag in between.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onScroll(const PointerEvent&) {}
};

}  // namespace frost
