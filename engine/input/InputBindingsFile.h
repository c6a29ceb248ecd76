// The binding file (content/config/input-bindings.json): actions with their
// value types and bindings. See docs/input.md for the format.
#pragma once

#include "engine/input/InputAction.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

class InputBindingsFile {
  public:
    struct Action {
        std::string name;
        InputValueType type = InputValueType::Button;
        bool passThrough = false;
        std::vector<InputBinding> bindings;
    };

    // Nullopt and one message saying where the file is wrong.
    static std::optional<std::vector<Action>> parse(std::string_view json, std::string& error);
};

}  // namespace frost
