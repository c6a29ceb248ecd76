// A named action with a value type and its bindings. Buttons are performed once
// when pressed past the press point and cancelled when released. Axes and
// vectors are performed whenever their value changes to something other than
// zero and cancelled when it returns to zero; pass-through actions (a pointer
// position) are performed on every change, zero included. Of several bindings
// the one actuated furthest wins, except in a pass-through action, which
// follows the binding that changed last (the mouse after a touch lifted).
#pragma once

#include "engine/input/InputBinding.h"
#include "engine/input/InputContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frost {

class InputDevices;

enum class InputValueType { Button, Axis, Vector2, Vector3 };

// Unsubscribes when destroyed; hold one per handler.
class InputSubscription {
  public:
    InputSubscription() = default;
    InputSubscription(InputSubscription&& other) noexcept = default;
    InputSubscription& operator=(InputSubscription&& other) noexcept;
    ~InputSubscription() { reset(); }
    void reset();
    bool active() const { return !alive_.expired(); }

  private:
    friend class InputAction;
    friend class InputSystem;
    explicit InputSubscription(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    std::weak_ptr<bool> alive_;
};

class InputAction {
  public:
    using Callback = std::function<void(const InputContext&)>;

    static constexpr float kPressPoint = 0.5f;
    static constexpr float kReleasePoint =
        0.375f;  // below the press point, so noise does not chatter

    InputAction(std::string name, InputValueType type, bool passThrough = false);

    const std::string& name() const { return name_; }
    InputValueType type() const { return type_; }
    bool passThrough() const { return passThrough_; }

    void addBinding(InputBinding binding) { bindings_.push_back(std::move(binding)); }
    void clearBindings() {
        bindings_.clear();
        lastValues_.clear();
        lastChanged_ = -1;
    }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    [[nodiscard]] InputSubscription onPerformed(Callback callback);
    [[nodiscard]] InputSubscription onCancelled(Callback callback);
    // Both phases through one handler (a held button: `held = !ctx.cancelled()`).
    [[nodiscard]] InputSubscription onPerformedOrCancelled(Callback callback);

    Vec3 value() const { return value_; }
    bool isPressed() const { return pressed_; }
    template <class T>
    T readValue() const {
        return InputContext{*this, InputPhase::Performed, value_, 0}.readValue<T>();
    }

    // The input system's part: re-read the bindings (plus any value a script
    // set) and call back on a change of phase or value.
    void evaluate(const InputDevices& devices, double time);
    void setScriptedValue(std::optional<Vec3> value) { scripted_ = value; }

  private:
    struct Handler {
        Callback callback;
        bool performed, cancelled;
        std::shared_ptr<bool> alive;
    };
    InputSubscription subscribe(Callback callback, bool performed, bool cancelled);
    Vec3 shaped(Vec3 v) const;
    Vec3 furthest(const InputDevices& devices) const;
    Vec3 changedLast(const InputDevices& devices);
    void dispatch(InputPhase phase, double time);

    std::string name_;
    InputValueType type_;
    bool passThrough_;
    std::vector<InputBinding> bindings_;
    std::optional<Vec3> scripted_;
    std::vector<Handler> handlers_;
    Vec3 value_{0};
    bool pressed_ = false;
    // Pass-through: each binding's value last seen (the scripted value last),
    // and which of them changed last.
    std::vector<Vec3> lastValues_;
    int lastChanged_ = -1;
};

}  // namespace frost
