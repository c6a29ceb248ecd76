/*
 * Keeps the present state of the devices by applying input events one at a time, and answers what
 * value a control has now. apply writes the state, and read turns it into a Vec3 of one common
 * layout, merging all connected pads as if they were one. beginFrame has to run before the events
 * of a frame, because wheel steps add up from one call to the next.
 */
#include "engine/input/InputDevices.h"

namespace frost {
namespace {

// Count is the default of the enum fields in InputEvent, so an event without a key or button ends
// up here. As a bit index it would be out of range, and bitset::set would throw.
template <class Bits, class E>
void set(Bits& bits, E e, bool on) {
    if (e != E::Count) bits.set(static_cast<size_t>(e), on);
}

}  // namespace

void InputDevices::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::Key:
            set(keys_, e.key, e.down);
            break;
        case T::MouseMove:
            mousePosition_ = Vec2(e.value);
            break;
        case T::MouseButton:
            set(mouseButtons_, e.mouseButton, e.down);
            break;
        case T::MouseWheel:
            // Several wheel events can fall in one frame, so they are summed: two of (0, 1) read
            // as (0, 2).
            scroll_ += Vec2(e.value);
            break;
        case T::TouchDown:
            touchscreen_ = true;  // a finger on it proves it is there
            // A finger that lands while the primary one is held is ignored here, and it is not
            // promoted when the primary one lifts. The next new touch becomes the primary.
            if (!touch_.pressed) touch_ = {true, Vec2(e.value), e.id};
            break;
        case T::TouchMove:
            if (touch_.pressed && e.id == touch_.finger) touch_.position = Vec2(e.value);
            break;
        case T::TouchUp:
            // The finger id stays stored after the lift, so a check for the primary touch must
            // test pressed as well as the id.
            if (touch_.pressed && e.id == touch_.finger) {
                touch_.pressed = false;
                touch_.position = Vec2(e.value);
            }
            break;
        case T::Touchscreen:
            touchscreen_ = e.present;
            if (!e.present) touch_ = {};
            break;
        case T::GamepadConnected:
            // A repeated connect event for the same id keeps the buttons and axes already stored.
            pads_.try_emplace(e.id);
            break;
        case T::GamepadDisconnected:
            // Buttons held on this pad vanish with it, so they read as released without an up
            // event.
            pads_.erase(e.id);
            break;
        case T::GamepadButton:
            // Events from a pad that is not connected are dropped. Using find keeps them from
            // creating an entry.
            if (auto it = pads_.find(e.id); it != pads_.end())
                set(it->second.buttons, e.gamepadButton, e.down);
            break;
        case T::GamepadAxis:
            if (auto it = pads_.find(e.id);
                it != pads_.end() && e.gamepadAxis != GamepadAxis::Count)
                it->second.axes[static_cast<size_t>(e.gamepadAxis)] = e.value.x;
            break;
        case T::Accelerometer:
            // The enabled flag is left alone, so the game's request outlasts the sensor going away
            // and coming back.
            accelerometer_.present = e.present;
            if (!e.present) accelerometer_.acceleration = Vec3(0);
            break;
        case T::Acceleration:
            if (accelerometer_.present && accelerometer_.enabled)
                accelerometer_.acceleration = e.value;
            break;
        case T::ActionValue:
            break;  // for the actions, not the devices
    }
}

void InputDevices::beginFrame() {
    scroll_ = Vec2(0);
}

// Turning it off zeroes the reading at once, so the last tilt does not linger.
void InputDevices::setAccelerometerEnabled(bool enabled) {
    accelerometer_.enabled = enabled;
    if (!enabled) accelerometer_.acceleration = Vec3(0);
}

bool InputDevices::padDown(GamepadButton b) const {
    for (const auto& [id, pad] : pads_)
        if (pad.buttons.test(static_cast<size_t>(b))) return true;
    return false;
}

// With several pads the one pushed furthest wins.
Vec2 InputDevices::stick(GamepadAxis x, GamepadAxis y) const {
    // Compares squared lengths, which order the same way as lengths: (0.3, 0) gives 0.09 and (0,
    // -0.8) gives 0.64, so the second wins. Both components come from the same pad, and a tie
    // keeps the pad with the lower id.
    Vec2 best(0);
    for (const auto& [id, pad] : pads_) {
        Vec2 v(pad.axes[static_cast<size_t>(x)], pad.axes[static_cast<size_t>(y)]);
        if (glm::dot(v, v) > glm::dot(best, best)) best = v;
    }
    return best;
}

float InputDevices::trigger(GamepadAxis axis) const {
    // Starting from 0 means that a negative axis value reads as 0.
    float best = 0;
    for (const auto& [id, pad] : pads_) best = std::max(best, pad.axes[static_cast<size_t>(axis)]);
    return best;
}

Vec3 InputDevices::read(const InputControl& c) const {
    using S = InputControl::Source;
    auto flag = [](bool on) { return Vec3(on ? 1.0f : 0.0f, 0, 0); };
    Vec3 v(0);
    switch (c.source) {
        case S::Key:
            v = flag(keys_.test(static_cast<size_t>(c.index)));
            break;
        case S::MousePosition:
            v = Vec3(mousePosition_, 0);
            break;
        case S::MouseButton:
            v = flag(mouseButtons_.test(static_cast<size_t>(c.index)));
            break;
        case S::MouseScroll:
            v = Vec3(scroll_, 0);
            break;
        case S::TouchPosition:
            // The position is empty until the first touch. After a lift it still reads as the last
            // position, while TouchPress drops to 0.
            if (touchscreen_ && touch_.position) v = Vec3(*touch_.position, 0);
            break;
        case S::TouchPress:
            v = flag(touchscreen_ && touch_.pressed);
            break;
        case S::GamepadButton:
            v = flag(padDown(static_cast<GamepadButton>(c.index)));
            break;
        case S::GamepadLeftStick:
            v = Vec3(stick(GamepadAxis::LeftX, GamepadAxis::LeftY), 0);
            break;
        case S::GamepadRightStick:
            v = Vec3(stick(GamepadAxis::RightX, GamepadAxis::RightY), 0);
            break;
        case S::GamepadLeftTrigger:
            v = Vec3(trigger(GamepadAxis::LeftTrigger), 0, 0);
            break;
        case S::GamepadRightTrigger:
            v = Vec3(trigger(GamepadAxis::RightTrigger), 0, 0);
            break;
        case S::GamepadDpad: {
            auto on = [&](GamepadButton b) { return padDown(b) ? 1.0f : 0.0f; };
            // Opposite buttons cancel out. Up and right together give (1, 1), which is longer than
            // 1, as nothing is normalized here.
            v = Vec3(on(GamepadButton::DpadRight) - on(GamepadButton::DpadLeft),
                     on(GamepadButton::DpadUp) - on(GamepadButton::DpadDown), 0);
            break;
        }
        case S::Acceleration:
            v = accelerometer_.acceleration;
            break;
    }
    // The chosen component moves into x, where axes are read: component 1 of (0.3, -0.8, 0) gives
    // (-0.8, 0, 0).
    if (c.component >= 0) return Vec3(v[c.component], 0, 0);
    return v;
}

}  // namespace frost
