// A control on a device, as a binding file names it: "keyboard/w",
// "mouse/position", "gamepad/leftStick/x", "touch/primary/press" ...
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frost {

struct InputControl {
    enum class Source {
        Key,  // index = Key
        MousePosition,
        MouseButton,  // index = MouseButton
        MouseScroll,
        TouchPosition,  // the primary touch
        TouchPress,
        GamepadButton,  // index = GamepadButton
        GamepadLeftStick,
        GamepadRightStick,
        GamepadLeftTrigger,
        GamepadRightTrigger,
        GamepadDpad,  // the four d-pad buttons as one 2D vector
        Acceleration,
    };

    Source source = Source::Key;
    int index = 0;
    int component = -1;  // -1: the whole value; 0 or 1: only its x or y, as an axis

    // Nullopt and a message naming the path when it names no control.
    static std::optional<InputControl> parse(std::string_view path, std::string& error);
    bool operator==(const InputControl&) const = default;
};

}  // namespace frost
