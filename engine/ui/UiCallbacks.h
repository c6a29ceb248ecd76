// Click and value callbacks bound by name: scene data lists calls
// ({"handler": "Menu.Pause", "target": "Menu"}) and game code registers the
// handlers under those names. A call to a name nobody registered is logged once.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace frost {

class Component;

struct UiCall {
    std::string handler;
    Ref<Object> target;    // optional: the object the handler acts on
    std::string argument;  // optional text for the handler

    void reflect(Fields& f) { f("handler", handler)("target", target)("argument", argument); }
};

struct UiCallArgs {
    Component& sender;  // the control that fired
    Object* target;     // the call's target, or null
    const std::string& argument;
    float value;  // slider value, toggle 0/1, choice index; 0 for clicks
};

class UiCallbacks {
  public:
    using Handler = std::function<void(const UiCallArgs&)>;

    static void add(const std::string& name, Handler handler);
    static void remove(const std::string& name);
    static bool has(const std::string& name);
    static void clear();
    // Runs each call in order.
    static void invoke(const std::vector<UiCall>& calls, Component& sender, float value);
};

}  // namespace frost
