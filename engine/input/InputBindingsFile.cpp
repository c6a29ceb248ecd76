/*
 * Turns the text of a binding file into a list of actions, or into one message about the first
 * fault found. parse walks the JSON from the root object to each action and each of its bindings,
 * while small helpers check one value at a time and throw Bad when it does not fit. Only parse
 * catches, and it puts the place it had reached in front of the message. Unknown keys are errors
 * in the root, in actions and in bindings, so a misspelt option is reported rather than ignored.
 */
#include "engine/input/InputBindingsFile.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <stdexcept>

namespace frost {
namespace {

using Json = nlohmann::json;

// Thrown inside the parser only; turned into the error message.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Callers check that the value is an object first. items() also walks arrays, with the indices as
// keys, so an array would be reported as having an unknown key "0".
void onlyKeys(const Json& object, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) throw Bad("unknown key \"" + key + "\"");
    }
}

// The result points into the parsed tree and is valid only while root in parse lives. A key whose
// value is null counts as present and is left to the caller's type check.
const Json& member(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw Bad(std::string("missing \"") + key + "\"");
    return *it;
}

std::string text(const Json& value, const char* what) {
    if (!value.is_string() || value.get<std::string>().empty())
        throw Bad(std::string(what) + " must be a non-empty string");
    return value.get<std::string>();
}

InputControl control(const Json& value, const char* what) {
    std::string error;
    auto c = InputControl::parse(text(value, what), error);
    if (!c) throw Bad(error);
    return *c;
}

// A missing key is fine, but a key that is there must name a valid control: "up": null throws
// instead of counting as left out.
std::optional<InputControl> optionalControl(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return control(*it, key);
}

InputValueType valueType(const std::string& name) {
    if (name == "button") return InputValueType::Button;
    if (name == "axis") return InputValueType::Axis;
    if (name == "vector2") return InputValueType::Vector2;
    if (name == "vector3") return InputValueType::Vector3;
    throw Bad("type \"" + name + "\" is not one of button, axis, vector2, vector3");
}

// Takes only a real JSON boolean, so 0, 1 or "true" throws instead of being converted.
bool flag(const Json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) throw Bad(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// The keys "path" and "composite" choose the shape, and the options common to both shapes are read
// afterwards. A binding with both keys takes the path branch, where onlyKeys rejects "composite".
InputBinding binding(const Json& b) {
    if (!b.is_object()) throw Bad("a binding must be an object");
    InputBinding out;
    // The dump is compact and has its keys in sorted order, so it can differ from the file in
    // spacing and key order.
    out.text = b.dump();
    if (b.contains("path")) {
        // The key list of each shape also decides which options below can apply: "deadzone" is
        // read for any binding, but only a path gets that far with one.
        onlyKeys(b, {"path", "deadzone", "normalize", "invert", "scale"});
        // operator[] on a const Json must not be given a missing key, so the contains check has to
        // come first.
        out.control = control(b["path"], "\"path\"");
    } else if (b.contains("composite")) {
        std::string kind = text(b["composite"], "\"composite\"");
        if (kind == "axis") {
            onlyKeys(b, {"composite", "negative", "positive", "invert", "scale"});
            out.composite = InputBinding::Composite::Axis;
            out.negative = optionalControl(b, "negative");
            out.positive = optionalControl(b, "positive");
            if (!out.negative && !out.positive)
                throw Bad("an axis composite needs negative or positive");
        } else if (kind == "vector2") {
            onlyKeys(b,
                     {"composite", "up", "down", "left", "right", "normalize", "invert", "scale"});
            out.composite = InputBinding::Composite::Vector2;
            out.up = optionalControl(b, "up");
            out.down = optionalControl(b, "down");
            out.left = optionalControl(b, "left");
            out.right = optionalControl(b, "right");
            if (!out.up && !out.down && !out.left && !out.right)
                throw Bad("a vector2 composite needs at least one of up, down, left, right");
            out.normalize = true;  // diagonals are no faster than straight lines
        } else {
            throw Bad("composite \"" + kind + "\" is not axis or vector2");
        }
    } else {
        throw Bad("a binding needs \"path\" or \"composite\"");
    }
    // The fallback is the value set so far: a vector2 composite stays normalized unless the file
    // says false, and the other shapes keep the default of InputBinding.
    out.normalize = flag(b, "normalize", out.normalize);
    out.invert = flag(b, "invert", false);
    if (auto it = b.find("scale"); it != b.end()) {
        if (!it->is_number()) throw Bad("\"scale\" must be a number");
        out.scale = it->get<float>();
    }
    if (auto it = b.find("deadzone"); it != b.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            throw Bad("\"deadzone\" must be [min, max]");
        float min = (*it)[0].get<float>(), max = (*it)[1].get<float>();
        // min and max may not be equal, so the span between them is never zero: [0.2, 0.9] passes
        // and [0.2, 0.2] is refused. The test runs on the floats, after conversion.
        if (!(min >= 0 && min < max && max <= 1))
            throw Bad("\"deadzone\" needs 0 <= min < max <= 1");
        out.deadzone = Vec2(min, max);
    }
    return out;
}

}  // namespace

std::optional<std::vector<InputBindingsFile::Action>> InputBindingsFile::parse(
    std::string_view json, std::string& error) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so this call can
    // stand outside the try block.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    std::vector<Action> actions;
    // Tracks the place for the error message. It is empty until the first action is reached, so
    // faults in the root are reported without a place.
    std::string where;
    try {
        if (!root.is_object()) throw Bad("the file must hold an object");
        onlyKeys(root, {"actions"});
        const Json& list = member(root, "actions");
        if (!list.is_array()) throw Bad("\"actions\" must be an array");
        std::set<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& a = list[i];
            where = "actions[" + std::to_string(i) + "]";
            if (!a.is_object()) throw Bad("an action must be an object");
            onlyKeys(a, {"name", "type", "passThrough", "bindings"});
            Action action;
            action.name = text(member(a, "name"), "\"name\"");
            where += " \"" + action.name + "\"";
            // insert says whether the name was new. The place already holds the name by now, so
            // the message shows which one is repeated.
            if (!names.insert(action.name).second) throw Bad("the name is used twice");
            action.type = valueType(text(member(a, "type"), "\"type\""));
            action.passThrough = flag(a, "passThrough", false);
            const Json& bindings = member(a, "bindings");
            if (!bindings.is_array()) throw Bad("\"bindings\" must be an array");
            // Each binding builds its place from this copy. Appending to where itself would pile
            // up "bindings[0] bindings[1]" and so on.
            std::string actionWhere = where;
            for (size_t j = 0; j < bindings.size(); ++j) {
                where = actionWhere + " bindings[" + std::to_string(j) + "]";
                action.bindings.push_back(binding(bindings[j]));
            }
            actions.push_back(std::move(action));
        }
    } catch (const Bad& bad) {
        // A full message reads like: actions[1] "jump" bindings[0]: "path" must be a non-empty
        // string. The actions read before the fault are dropped with the local list.
        error = where.empty() ? bad.what() : where + ": " + bad.what();
        return std::nullopt;
    } catch (const Json::exception& e) {  // a number that does not fit, and the like
        error = where + ": " + e.what();
        return std::nullopt;
    }
    return actions;
}

}  // namespace frost
