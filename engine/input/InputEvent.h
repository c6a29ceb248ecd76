// One thing that happened on a device, or a value a script sets on an action.
// Backends (SDL in the window host) and tests speak to the input system only
// through these. Screen positions are pixels of the drawable, origin at the
// bottom-left corner, +y up.
#pragma once

#include "engine/input/Controls.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string>

namespace frost {

struct InputEvent {
    enum class Type {
        Key,          // key, down
        MouseMove,    // value.xy = position
        MouseButton,  // mouseButton, down
        MouseWheel,   // value.xy = notches, +y away from the player
        TouchDown,    // id = finger, value.xy = position
        TouchMove,
        TouchUp,
        Touchscreen,       // present
        GamepadConnected,  // id = pad
        GamepadDisconnected,
        GamepadButton,  // id, gamepadButton, down
        GamepadAxis,    // id, gamepadAxis, value.x
        Accelerometer,  // present
        Acceleration,   // value = acceleration in g, device axes
        ActionValue,    // action, value: what the action's bindings would yield
    };

    Type type = Type::Key;
    frost::Key key = frost::Key::Count;
    frost::MouseButton mouseButton = frost::MouseButton::Count;
    frost::GamepadButton gamepadButton = frost::GamepadButton::Count;
    frost::GamepadAxis gamepadAxis = frost::GamepadAxis::Count;
    bool down = false;
    bool present = false;
    int64_t id = 0;
    Vec3 value{0};
    std::string action;

    static InputEvent keyDown(frost::Key k) { return button(k, true); }
    static InputEvent keyUp(frost::Key k) { return button(k, false); }
    static InputEvent mouseMove(Vec2 position) { return at(Type::MouseMove, 0, position); }
    static InputEvent mouseDown(frost::MouseButton b) { return mouse(b, true); }
    static InputEvent mouseUp(frost::MouseButton b) { return mouse(b, false); }
    static InputEvent mouseWheel(Vec2 notches) { return at(Type::MouseWheel, 0, notches); }
    static InputEvent touchDown(int64_t finger, Vec2 p) { return at(Type::TouchDown, finger, p); }
    static InputEvent touchMove(int64_t finger, Vec2 p) { return at(Type::TouchMove, finger, p); }
    static InputEvent touchUp(int64_t finger, Vec2 p) { return at(Type::TouchUp, finger, p); }
    static InputEvent touchscreen(bool present) { return presence(Type::Touchscreen, present); }
    static InputEvent gamepadConnected(int64_t pad) { return at(Type::GamepadConnected, pad, {}); }
    static InputEvent gamepadDisconnected(int64_t pad) {
        return at(Type::GamepadDisconnected, pad, {});
    }
    static InputEvent gamepadDown(int64_t pad, frost::GamepadButton b) {
        return padButton(pad, b, true);
    }
    static InputEvent gamepadUp(int64_t pad, frost::GamepadButton b) {
        return padButton(pad, b, false);
    }
    static InputEvent gamepadAxisMoved(int64_t pad, frost::GamepadAxis axis, float v) {
        InputEvent e = at(Type::GamepadAxis, pad, {v, 0});
        e.gamepadAxis = axis;
        return e;
    }
    static InputEvent accelerometer(bool present) { return presence(Type::Accelerometer, present); }
    static InputEvent acceleration(Vec3 g) {
        InputEvent e;
        e.type = Type::Acceleration;
        e.value = g;
        return e;
    }
    static InputEvent actionValue(std::string name, Vec3 v) {
        InputEvent e;
        e.type = Type::ActionValue;
        e.action = std::move(name);
        e.value = v;
        return e;
    }
    static InputEvent actionValue(std::string name, Vec2 v) {
        return actionValue(name, Vec3(v, 0));
    }
    static InputEvent actionValue(std::string name, float v) {
        return actionValue(name, Vec3(v, 0, 0));
    }

  private:
    static InputEvent button(frost::Key k, bool isDown) {
        InputEvent e = at(Type::Key, 0, {});
        e.key = k;
        e.down = isDown;
        return e;
    }
    static InputEvent mouse(frost::MouseButton b, bool isDown) {
        InputEvent e = at(Type::MouseButton, 0, {});
        e.mouseButton = b;
        e.down = isDown;
        return e;
    }
    static InputEvent padButton(int64_t pad, frost::GamepadButton b, bool isDown) {
        InputEvent e = at(Type::GamepadButton, pad, {});
        e.gamepadButton = b;
        e.down = isDown;
        return e;
    }
    static InputEvent at(Type type, int64_t id, Vec2 v) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.value = Vec3(v, 0);
        return e;
    }
    static InputEvent presence(Type type, bool present) {
        InputEvent e;
        e.type = type;
        e.present = present;
        return e;
    }
};

}  // namespace frost
