// The actions and the devices behind them. Backends and scripts inject events
// at any time; update() applies them in order during the frame's input phase,
// and every action that changes calls back there, on the main thread.
#pragma once

#include <functional>

#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputEvent.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

class InputSystem {
  public:
    // The process-wide one the hosts feed and the game reads.
    static InputSystem& main();

    // Replaces the bindings with those of a binding file. Actions keep their
    // subscribers; a file that does not load changes nothing and says why.
    bool loadBindings(const std::filesystem::path& file, std::string& error);
    bool loadBindingsText(std::string_view json, std::string& error);

    InputAction& addAction(std::string name, InputValueType type, bool passThrough = false);
    InputAction* findAction(std::string_view name);
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    // The one way in, for devices and for scripted input alike.
    void inject(InputEvent event);
    // Sees every event as it is injected (input recording); may be empty.
    std::function<void(const InputEvent&)> onInject;
    // Applies the injected events in order; call once per frame.
    void update(double realTime);
    size_t pendingEvents() const { return queue_.size(); }

    // Every finger but the primary touch (which reaches the named actions), as
    // its down, move and up events are applied: the UI takes each finger as a
    // pointer of its own, so a second finger presses a control while the
    // first one steers.
    using TouchCallback = std::function<void(const InputEvent&)>;
    [[nodiscard]] InputSubscription onSecondaryTouch(TouchCallback callback);

    const InputDevices& devices() const { return devices_; }
    const PrimaryTouch& primaryTouch() const { return devices_.primaryTouch(); }
    bool touchscreenPresent() const { return devices_.touchscreenPresent(); }
    bool gamepadConnected() const { return devices_.gamepadConnected(); }
    const Accelerometer& accelerometer() const { return devices_.accelerometer(); }
    void setAccelerometerEnabled(bool enabled) { devices_.setAccelerometerEnabled(enabled); }

    // Wanted by the game; the window host shows or hides the system cursor.
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // Back to no actions, no devices, nothing queued (tests).
    void reset();

  private:
    void evaluate(double time);
    // Applies a device event; true for a finger other than the primary touch.
    bool applyDeviceEvent(const InputEvent& e);

    struct TouchHandler {
        TouchCallback callback;
        std::shared_ptr<bool> alive;
    };
    std::vector<TouchHandler> touchHandlers_;

    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputEvent> queue_;
    InputDevices devices_;
    bool cursorVisible_ = true;
};

}  // namespace frost
