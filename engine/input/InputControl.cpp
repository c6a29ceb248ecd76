/*
 * Turns the path text of a control into an InputControl and keeps no state. parse first tries the
 * path as a whole, against a fixed table and then against the key and gamepad button names. Only
 * when that fails does it read a trailing /x or /y as one component of a vector control.
 */
#include "engine/input/InputControl.h"

#include "engine/input/Controls.h"

namespace frost {
namespace {

using Source = InputControl::Source;

struct Named {
    std::string_view path;
    Source source;
    int index;
};

// For mouse buttons the index is the enum value, which InputDevices::read uses as a bit position.
// The other rows need no index and hold 0.
constexpr Named kControls[] = {
    {"mouse/position", Source::MousePosition, 0},
    {"mouse/left", Source::MouseButton, static_cast<int>(MouseButton::Left)},
    {"mouse/right", Source::MouseButton, static_cast<int>(MouseButton::Right)},
    {"mouse/middle", Source::MouseButton, static_cast<int>(MouseButton::Middle)},
    {"mouse/scroll", Source::MouseScroll, 0},
    {"touch/primary/position", Source::TouchPosition, 0},
    {"touch/primary/press", Source::TouchPress, 0},
    {"gamepad/leftStick", Source::GamepadLeftStick, 0},
    {"gamepad/rightStick", Source::GamepadRightStick, 0},
    {"gamepad/leftTrigger", Source::GamepadLeftTrigger, 0},
    {"gamepad/rightTrigger", Source::GamepadRightTrigger, 0},
    {"gamepad/dpad", Source::GamepadDpad, 0},
    {"accelerometer/acceleration", Source::Acceleration, 0},
};

// Only these sources accept /x or /y, so "gamepad/leftTrigger/x" is refused. A new source with
// more than one component has to be added here too.
bool isVector(Source s) {
    return s == Source::MousePosition || s == Source::MouseScroll || s == Source::TouchPosition ||
           s == Source::GamepadLeftStick || s == Source::GamepadRightStick ||
           s == Source::GamepadDpad || s == Source::Acceleration;
}

// The table is searched first, so a name listed there wins over a gamepad button of the same name.
std::optional<InputControl> whole(std::string_view path) {
    for (const Named& n : kControls)
        if (n.path == path) return InputControl{n.source, n.index, -1};
    constexpr std::string_view keyboard = "keyboard/", gamepad = "gamepad/";
    if (path.starts_with(keyboard))
        if (auto key = keyFromName(path.substr(keyboard.size())))
            return InputControl{Source::Key, static_cast<int>(*key), -1};
    if (path.starts_with(gamepad))
        if (auto button = gamepadButtonFromName(path.substr(gamepad.size())))
            return InputControl{Source::GamepadButton, static_cast<int>(*button), -1};
    return std::nullopt;
}

}  // namespace

std::optional<InputControl> InputControl::parse(std::string_view path, std::string& error) {
    if (auto control = whole(path)) return control;
    // "<vector control>/x" or "/y" reads one component as an axis.
    if (path.ends_with("/x") || path.ends_with("/y")) {
        // "gamepad/leftStick/x" loses its last two characters, matches the left stick and gets
        // component 0. There is no /z, not even for acceleration.
        auto control = whole(path.substr(0, path.size() - 2));
        if (control && isVector(control->source)) {
            control->component = path.back() == 'x' ? 0 : 1;
            return control;
        }
    }
    error = "unknown control \"" + std::string(path) + "\"";
    return std::nullopt;
}

}  // namespace frost
