/*
 * Holds the actions, the event queue and the device state, and drives them once a frame. Events
 * collect through inject, and update passes them in order to the devices or to a named action,
 * evaluating all actions after each one. Touches by fingers other than the primary one also go to
 * their own handlers. Loading bindings compares the whole file with the existing actions before it
 * changes any of them.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindingsFile.h"

namespace frost {

InputSystem& InputSystem::main() {
    static InputSystem system;
    return system;
}

bool InputSystem::loadBindings(const std::filesystem::path& file, std::string& error) {
    std::string text, reason;
    if (!ContentReader::read(file, text, reason)) {
        error = "Input bindings failed: " + file.string() + ": " + reason;
        return false;
    }
    if (loadBindingsText(text, error)) return true;
    error = "Input bindings failed: " + file.filename().string() + ": " + error;
    return false;
}

bool InputSystem::loadBindingsText(std::string_view json, std::string& error) {
    auto declared = InputBindingsFile::parse(json, error);
    if (!declared) return false;
    // This check has its own pass before anything changes, so a conflict in the last entry still
    // leaves all bindings as they were.
    for (const auto& entry : *declared) {
        InputAction* action = findAction(entry.name);
        if (action &&
            (action->type() != entry.type || action->passThrough() != entry.passThrough)) {
            error = "action \"" + entry.name + "\" already exists with another value type";
            return false;
        }
    }
    // Actions that the file does not name are cleared too: they stay in the list, but without
    // bindings.
    for (auto& a : actions_) a->clearBindings();
    for (const auto& entry : *declared) {
        InputAction* action = findAction(entry.name);
        if (!action) action = &addAction(entry.name, entry.type, entry.passThrough);
        for (const InputBinding& b : entry.bindings) action->addBinding(b);
    }
    return true;
}

// Each action has its own allocation, so the returned reference stays valid while the list grows,
// until reset. Names are not compared here, and findAction returns the first match.
InputAction& InputSystem::addAction(std::string name, InputValueType type, bool passThrough) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, passThrough));
    return *actions_.back();
}

InputAction* InputSystem::findAction(std::string_view name) {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputSystem::inject(InputEvent event) {
    // The hook runs first because the event is moved into the queue right after.
    if (onInject) onInject(event);
    queue_.push_back(std::move(event));
}

void InputSystem::evaluate(double time) {
    for (auto& a : actions_) a->evaluate(devices_, time);
}

void InputSystem::update(double realTime) {
    devices_.beginFrame();
    // The scroll has just gone back to zero, and this pass lets the actions see that even in a
    // frame without events.
    evaluate(realTime);
    // Events injected by callbacks wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::ActionValue) {
            if (InputAction* a = findAction(e.action))
                a->setScriptedValue(e.value);
            else
                log::warning("Input: no action named \"" + e.action + "\" to set");
            evaluate(realTime);
        } else {
            bool secondary = applyDeviceEvent(e);
            // Evaluating after each event keeps a key press and its release visible as two changes
            // when both arrive in one frame.
            evaluate(realTime);
            if (secondary) {
                std::erase_if(touchHandlers_, [](const TouchHandler& h) { return !*h.alive; });
                // Copied: a handler may subscribe or unsubscribe.
                std::vector<TouchHandler> handlers = touchHandlers_;
                // The flag is tested again for each handler, since one called earlier in this loop
                // may have ended the subscription of a later one.
                for (const TouchHandler& h : handlers)
                    if (*h.alive) h.callback(e);
            }
        }
    }
}

bool InputSystem::applyDeviceEvent(const InputEvent& e) {
    using T = InputEvent::Type;
    // This is a reference to live state, so it shows the new touch once apply has run. wasPrimary
    // must be taken before that: lifting the primary finger clears pressed, and its own up event
    // would then count as secondary.
    const PrimaryTouch& touch = devices_.primaryTouch();
    bool wasPrimary = touch.pressed && touch.finger == e.id;
    devices_.apply(e);
    switch (e.type) {
        case T::TouchDown:
            // A touch down is judged after apply, which may just have made this finger the primary
            // one. With finger 1 held, finger 2 landing gives true.
            return !(touch.pressed && touch.finger == e.id);
        case T::TouchMove:
        case T::TouchUp:
            return !wasPrimary;
        default:
            return false;
    }
}

// The handler and the subscription share one flag. Once it is false, update skips the handler and
// erases it at the next secondary touch event.
InputSubscription InputSystem::onSecondaryTouch(TouchCallback callback) {
    auto alive = std::make_shared<bool>(true);
    touchHandlers_.push_back({std::move(callback), alive});
    return InputSubscription(alive);
}

// Destroys the actions, so references and pointers to them end here. onInject stays set.
void InputSystem::reset() {
    actions_.clear();
    queue_.clear();
    devices_ = {};
    touchHandlers_.clear();
    cursorVisible_ = true;
}

}  // namespace frost
