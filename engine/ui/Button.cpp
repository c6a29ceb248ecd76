#include "engine/ui/Button.h"

namespace frost {

void Button::press() {
    if (!isInteractable()) return;
    // The listeners as they were at the click: a call may hide the button,
    // which disconnects its listeners before they heard it.
    std::vector<std::function<void(Button&)>> heard;
    for (auto& [id, listener] : listeners_.list) heard.push_back(listener);
    UiCallbacks::invoke(onClick, *this, 0.0f);
    if (clicked) clicked(*this);
    for (auto& listener : heard) listener(*this);
}

int Button::connect(std::function<void(Button&)> listener) {
    int id = listeners_.next++;
    listeners_.list.emplace_back(id, std::move(listener));
    return id;
}

void Button::disconnect(int id) {
    std::erase_if(listeners_.list, [id](const auto& entry) { return entry.first == id; });
}

void Button::reflect(Fields& f) {
    Selectable::reflect(f);
    f("onClick", onClick);
}

}  // namespace frost
