// The device-side rules of the player's touch, tilt and pointer input, on plain
// values: tap or swipe, the swipe stick, the short tap that selects a target,
// tilt to wind and when the cursor shows. The player controller feeds it once
// per frame and acts on the decision (picking through camera rays is its own).
#pragma once

#include "engine/math/Math.h"

#include <optional>

namespace frost {

class GestureInterpreter {
  public:
    struct Rules {
        float swipeFraction = 0.05f;  // of the smaller screen side: shorter is no swipe
        float tapSeconds = 0.25f;     // a touch lifted sooner selects a target
        float cursorSeconds = 5.0f;   // the cursor shows this long after the pointer moved
    };

    struct Frame {
        bool touchActive = false;  // a touchscreen, its primary touch pressed, with a position
        Vec2 touchPosition{0};     // screen pixels
        double realTime = 0;
        Vec2 screenSize{0};      // pixels
        bool swipeMode = false;  // the swipe-stick scheme instead of tap to move
    };

    // Where the swipe stick is drawn: the first and the current finger position.
    struct SwipeStick {
        Vec2 origin, offset;
    };

    struct Decision {
        bool touching = false;
        // Set: the direct movement becomes this (the swipe stick, or zero when
        // a swipe ends). Unset: leave it as it is.
        std::optional<Vec2> movement;
        // Set while swiping; unset: hide the stick.
        std::optional<SwipeStick> swipeStick;
        // Tap mode while touching: pick a target here, else a destination.
        std::optional<Vec2> pick;
        // The touch just ended within the tap time: select a target here.
        std::optional<Vec2> tapSelect;
        bool hideCursor = false;
    };

    GestureInterpreter() = default;
    explicit GestureInterpreter(Rules rules) : rules_(rules) {}

    Decision update(const Frame& frame);

    std::optional<Vec2> touchPosition() const { return touchPosition_; }
    std::optional<Vec2> touchStartPosition() const { return touchStart_; }
    double touchStartTime() const { return touchStartTime_; }

    // Offset from start to now: unit length (shorter than one pixel: as it
    // is) once longer than the swipe fraction of the smaller screen side, else zero.
    static Vec2 swipeVector(Vec2 start, Vec2 now, Vec2 screenSize, float swipeFraction);
    // Tilt of the device: (x, -z) of the acceleration, unless that is zero.
    static std::optional<Vec2> tiltWind(Vec3 acceleration);
    // Wind from a 2D action: the value unless zero; from a 3D action: its (x, z).
    static std::optional<Vec2> wind2D(Vec2 value);
    static std::optional<Vec2> wind3D(Vec3 value);
    // Direct movement from a stick or keys: at most unit length.
    static Vec2 clampMovement(Vec2 value);
    // Zero for 2D input: squared length below 1e-10.
    static bool isZero(Vec2 v) { return glm::dot(v, v) < 9.9999994e-11f; }
    // The cursor shows when the pointer moved lately and no menu is busy
    // loading a scene or starting a game.
    bool cursorVisible(double realTime, double lastPointerMoveTime, bool menuBusy) const;

  private:
    Rules rules_;
    std::optional<Vec2> touchPosition_, touchStart_;
    double touchStartTime_ = -3.4028235e38;
};

}  // namespace frost
