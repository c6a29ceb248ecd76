// What the devices are doing right now, built only from InputEvents: the
// keyboard, the mouse, the touchscreen's primary touch, the connected game pads
// and the accelerometer.
#pragma once

#include "engine/input/InputControl.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Math.h"

#include <array>
#include <bitset>
#include <map>
#include <optional>

namespace frost {

// The touch that began while no other was down, until it lifts. Its last
// position stays readable after it lifted.
struct PrimaryTouch {
    bool pressed = false;
    std::optional<Vec2> position;
    int64_t finger = -1;
};

struct Accelerometer {
    bool present = false;
    bool enabled = false;  // the game asks for readings; the backend opens the sensor
    Vec3 acceleration{0};  // in g, device axes; zero unless present and enabled
};

class InputDevices {
  public:
    void apply(const InputEvent& event);
    // Forgets what lasts one frame only (mouse scroll).
    void beginFrame();
    // The control's current value: buttons as (0 or 1, 0, 0), axes in x,
    // 2D values in x and y, acceleration in all three.
    Vec3 read(const InputControl& control) const;

    bool keyDown(Key key) const { return keys_.test(static_cast<size_t>(key)); }
    bool mouseDown(MouseButton b) const { return mouseButtons_.test(static_cast<size_t>(b)); }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScroll() const { return scroll_; }

    bool touchscreenPresent() const { return touchscreen_; }
    const PrimaryTouch& primaryTouch() const { return touch_; }
    // Pressed, with a position, on a present touchscreen: a touch is going on.
    bool touchActive() const { return touchscreen_ && touch_.pressed && touch_.position; }

    size_t gamepadCount() const { return pads_.size(); }
    bool gamepadConnected() const { return !pads_.empty(); }

    const Accelerometer& accelerometer() const { return accelerometer_; }
    void setAccelerometerEnabled(bool enabled);

  private:
    struct Pad {
        std::bitset<static_cast<size_t>(GamepadButton::Count)> buttons;
        std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    };
    Vec2 stick(GamepadAxis x, GamepadAxis y) const;
    float trigger(GamepadAxis axis) const;
    bool padDown(GamepadButton b) const;

    std::bitset<static_cast<size_t>(Key::Count)> keys_;
    std::bitset<static_cast<size_t>(MouseButton::Count)> mouseButtons_;
    Vec2 mousePosition_{0}, scroll_{0};
    bool touchscreen_ = false;
    PrimaryTouch touch_;
    std::map<int64_t, Pad> pads_;
    Accelerometer accelerometer_;
};

}  // namespace frost
