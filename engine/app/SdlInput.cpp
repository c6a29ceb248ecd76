/*
 * Translates SDL events one at a time into InputEvents for the input system, and once per frame
 * carries state the other way. handle() takes each event as it is polled; the helpers in front of
 * it convert key codes, mouse buttons, axis values and window positions. sync() compares what the
 * game wants with what was last applied, so the cursor and the sensor are touched only on a
 * change. The open pad and sensor handles belong to this object.
 */
#include "engine/app/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

namespace frost {
namespace {

// Our pad enums follow SDL's order, so indices convert directly.
static_assert(int(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// Count has to be one past the last shared button: handle() uses it as the bound before casting,
// so SDL's further buttons, such as paddles, are dropped.
static_assert(int(GamepadButton::Count) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
static_assert(int(GamepadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// Scancodes name physical positions, so a binding stays in the same place whatever the keyboard
// layout. Letters, 1 to 9 and F1 to F12 are mapped by offset, which needs Key to list each of
// these runs in order without gaps, the letters from value 0: SDL_SCANCODE_C gives 2. A key
// without a match gives nullopt and handle() injects nothing for it.
std::optional<Key> keyFor(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, so it has its own case instead of an offset from Digit1.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        // Android's back button arrives as this scancode while SDL_HINT_ANDROID_TRAP_BACK_BUTTON
        // is on.
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// The side buttons give nullopt; handle() then uses up the event without injecting even the move.
std::optional<MouseButton> mouseButtonFor(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// SDL's raw axis: sticks -32768..32767 with +y down, triggers 0..32767.
float axisValue(SDL_GameControllerAxis axis, int16_t raw) {
    // -32768 / 32767 is slightly below -1, so the clamp brings it to exactly -1; 16384 gives about
    // 0.5.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    // Only the sticks' y axes flip, so that up is positive as in screen positions: a raw 32767
    // (down) becomes -1. Triggers keep 0..1.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    return v;
}

// Scales window points to drawable pixels and flips y, since SDL counts from the top. With an
// 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). The
// max keeps a window of size 0 from causing a division by zero.
Vec2 windowToScreen(float x, float y, const SdlInput::Surface& s) {
    float sx = float(s.drawableWidth) / float(std::max(1, s.windowWidth));
    float sy = float(s.drawableHeight) / float(std::max(1, s.windowHeight));
    return {x * sx, float(s.drawableHeight) - y * sy};
}

// The result is a device index, which serves for opening only; once open, the sensor's events are
// matched by instance id.
int findAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return i;
    return -1;
}

}  // namespace

// Both findings are injected even when negative, so the input system is told either way. The
// accelerometer is only looked for here; it stays closed until sync() sees that the game wants it.
SdlInput::SdlInput(InputSystem& input) : input_(input) {
    touchscreen_ = SDL_GetNumTouchDevices() > 0;
    input_.inject(InputEvent::touchscreen(touchscreen_));
    accelerometerIndex_ = findAccelerometer();
    input_.inject(InputEvent::accelerometer(accelerometerIndex_ >= 0));
}

// The handles can be closed only while SDL's subsystems are still running, so this object has to
// go before they are quit.
SdlInput::~SdlInput() {
    setAccelerometer(false);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Acts only when the wanted state differs from whether a handle is held, so sync() can call it
// every frame and the destructor can call it with nothing open.
void SdlInput::setAccelerometer(bool open) {
    if (open && !accelerometer_ && accelerometerIndex_ >= 0) {
        accelerometer_ = SDL_SensorOpen(accelerometerIndex_);
        if (!accelerometer_) log::warning(std::string("Accelerometer failed: ") + SDL_GetError());
    } else if (!open && accelerometer_) {
        SDL_SensorClose(accelerometer_);
        accelerometer_ = nullptr;
    }
}

void SdlInput::sync() {
    int show = input_.cursorVisible() ? SDL_ENABLE : SDL_DISABLE;
    // cursorShown_ starts at -1, which is neither SDL_ENABLE nor SDL_DISABLE, so the first sync()
    // applies the state in any case.
    if (show != cursorShown_) {
        SDL_ShowCursor(show);
        cursorShown_ = show;
    }
    setAccelerometer(input_.accelerometer().present && input_.accelerometer().enabled);
    // On some platforms SDL lists a touch device only after it has been used, so the count is read
    // again each frame.
    bool touchscreen = SDL_GetNumTouchDevices() > 0;
    if (touchscreen != touchscreen_) {
        touchscreen_ = touchscreen;
        input_.inject(InputEvent::touchscreen(touchscreen));
    }
}

// The result tells whether the event's type is an input type, not whether something was injected:
// key repeats, unmapped buttons and synthetic mouse events also give true.
bool SdlInput::handle(const SDL_Event& e, const Surface& surface) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a key is held SDL keeps sending key-downs; passing them on would inject new
            // presses for a key that is already down.
            if (e.key.repeat) return true;
            if (auto key = keyFor(e.key.keysym.scancode))
                input_.inject(e.type == SDL_KEYDOWN ? InputEvent::keyDown(*key)
                                                    : InputEvent::keyUp(*key));
            return true;
        case SDL_MOUSEMOTION:
            // Touches reach the game as touches, not as a second, synthetic mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input_.inject(InputEvent::mouseMove(
                windowToScreen(float(e.motion.x), float(e.motion.y), surface)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (auto b = mouseButtonFor(e.button.button)) {
                // The move goes in first, so the press or release is queued behind the position it
                // happened at, even if no motion event came before it.
                input_.inject(InputEvent::mouseMove(
                    windowToScreen(float(e.button.x), float(e.button.y), surface)));
                input_.inject(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(*b)
                                                            : InputEvent::mouseUp(*b));
            }
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With flipped ("natural") scrolling SDL reports both axes negated; -1 turns them
            // back. The precise fields keep the fractions of a notch that smooth wheels and
            // touchpads send.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.inject(InputEvent::mouseWheel(Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window from its top-left, so the window's size
            // in points is not needed: (0.25, 0.25) on a 1600x1200 drawable becomes (400, 900).
            Vec2 p(e.tfinger.x * float(surface.drawableWidth),
                   (1.0f - e.tfinger.y) * float(surface.drawableHeight));
            int64_t finger = e.tfinger.fingerId;
            input_.inject(e.type == SDL_FINGERDOWN ? InputEvent::touchDown(finger, p)
                          : e.type == SDL_FINGERUP ? InputEvent::touchUp(finger, p)
                                                   : InputEvent::touchMove(finger, p));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index. The later pad events carry the joystick's
            // instance id instead, so that id is fetched from the opened pad and used as the key.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                log::warning(std::string("Game pad failed: ") + SDL_GetError());
                return true;
            }
            int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a pad that is already open returns the same handle with one more reference,
            // so the close below gives back only the extra reference.
            if (!pads_.emplace(id, pad).second) {
                SDL_GameControllerClose(pad);  // SDL reported it twice: keep the first handle
                return true;
            }
            const char* name = SDL_GameControllerName(pad);
            log::info(std::string("Game pad connected: ") + (name ? name : "unnamed"));
            input_.inject(InputEvent::gamepadConnected(id));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is the instance id. A pad that failed to open is not in the map, so a
            // disconnect is injected only for a pad whose connection was injected before.
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                input_.inject(InputEvent::gamepadDisconnected(e.cdevice.which));
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button < static_cast<int>(GamepadButton::Count)) {
                auto b = static_cast<GamepadButton>(e.cbutton.button);
                input_.inject(e.type == SDL_CONTROLLERBUTTONDOWN
                                  ? InputEvent::gamepadDown(e.cbutton.which, b)
                                  : InputEvent::gamepadUp(e.cbutton.which, b));
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < static_cast<int>(GamepadAxis::Count)) {
                auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
                // The axis number is used twice: as SDL's axis to decide on the y flip, and cast
                // directly to GamepadAxis.
                input_.inject(InputEvent::gamepadAxisMoved(e.caxis.which,
                                                           static_cast<GamepadAxis>(e.caxis.axis),
                                                           axisValue(axis, e.caxis.value)));
            }
            return true;
        case SDL_SENSORUPDATE:
            // Updates from other sensors, and those still queued after the accelerometer was
            // closed, are dropped.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // SDL reports m/s² pointing away from the ground; the game reads g
                // towards it, as phones' own APIs do: lying face up is (0, 0, -1).
                const float* d = e.sensor.data;
                // One division changes both unit and sign: about (0, 0, 9.81) from SDL becomes (0,
                // 0, -1).
                input_.inject(
                    InputEvent::acceleration(Vec3(d[0], d[1], d[2]) / -SDL_STANDARD_GRAVITY));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace frost
