/*
 * Turns each frame's touch state into a Decision and remembers the running touch between calls.
 * The first touched frame stores where and when the touch began, later ones refresh its position,
 * and the first frame without touch settles swipe end and tap before clearing both. The remaining
 * functions are stateless filters, apart from cursorVisible, which reads the rules.
 */
#include "engine/input/GestureInterpreter.h"

#include <algorithm>

namespace frost {

GestureInterpreter::Decision GestureInterpreter::update(const Frame& f) {
    Decision d;
    if (f.touchActive) {
        d.touching = true;
        touchPosition_ = f.touchPosition;
        if (!touchStart_) {
            touchStart_ = f.touchPosition;
            touchStartTime_ = f.realTime;
        }
        if (f.swipeMode) {
            d.movement =
                swipeVector(*touchStart_, *touchPosition_, f.screenSize, rules_.swipeFraction);
            d.swipeStick = SwipeStick{*touchStart_, *touchPosition_};
        } else {
            d.pick = *touchPosition_;
        }
        d.hideCursor = true;
        return d;
    }
    // Lifting the finger after a swipe stops the player at once.
    if (touchStart_ && f.swipeMode) d.movement = Vec2(0);
    // Frames without touch carry no position to use, so this takes the last one stored and must
    // run before the resets below. It applies in swipe mode too.
    if (touchPosition_ && f.realTime - touchStartTime_ < rules_.tapSeconds)
        d.tapSelect = *touchPosition_;
    touchPosition_.reset();
    touchStart_.reset();
    touchStartTime_ = -3.4028235e38;
    return d;
}

Vec2 GestureInterpreter::swipeVector(Vec2 start, Vec2 now, Vec2 screenSize, float swipeFraction) {
    Vec2 o = now - start;
    float length = glm::length(o);
    // On a 1920x1080 screen with 0.05 the limit is 54 pixels: offset (30, 40) is 50 long and gives
    // zero, (60, 80) is 100 long and gives (0.6, 0.8).
    if (length <= swipeFraction * std::min(screenSize.x, screenSize.y)) return Vec2(0);
    return length > 1 ? o / length : o;
}

std::optional<Vec2> GestureInterpreter::tiltWind(Vec3 a) {
    return wind2D(Vec2(a.x, -a.z));
}

std::optional<Vec2> GestureInterpreter::wind2D(Vec2 value) {
    if (isZero(value)) return std::nullopt;
    return value;
}

std::optional<Vec2> GestureInterpreter::wind3D(Vec3 value) {
    return wind2D(Vec2(value.x, value.z));
}

Vec2 GestureInterpreter::clampMovement(Vec2 value) {
    float length = glm::length(value);
    return length > 1 ? value / length : value;
}

bool GestureInterpreter::cursorVisible(double realTime, double lastPointerMoveTime,
                                       bool menuBusy) const {
    return realTime - lastPointerMoveTime < rules_.cursorSeconds && !menuBusy;
}

}  // namespace frost
