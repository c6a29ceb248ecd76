// Turns SDL's events into the input system's device events, and carries the
// game's wishes (cursor shown, accelerometer on) back to SDL. Game pads come
// and go through SDL's game-controller API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace frost {

class InputSystem;

class SdlInput {
  public:
    // Sizes of the window in points and of its drawable in pixels: positions
    // reach the game in drawable pixels from the bottom-left corner.
    struct Surface {
        int windowWidth = 1, windowHeight = 1;
        int drawableWidth = 1, drawableHeight = 1;
    };

    // Needs SDL's events subsystem; reports the touchscreen and accelerometer found.
    explicit SdlInput(InputSystem& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was an input event (and was injected).
    bool handle(const SDL_Event& event, const Surface& surface);
    // Once per frame before the input phase: cursor, sensor, touch device changes.
    void sync();

    size_t openGamepads() const { return pads_.size(); }

  private:
    void setAccelerometer(bool open);

    InputSystem& input_;
    std::map<int32_t, _SDL_GameController*> pads_;  // by joystick instance id
    _SDL_Sensor* accelerometer_ = nullptr;
    int accelerometerIndex_ = -1;
    int cursorShown_ = -1;
    bool touchscreen_ = false;
};

}  // namespace frost
