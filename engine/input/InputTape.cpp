/*
 * Keeps input events grouped by frame in an ordered map and converts them to and from a line-based
 * text form. Writing goes from save() through toText() to the file; reading goes from load()
 * through parse(), which checks each field before it rebuilds the event. Because the map is
 * ordered and each frame's list keeps arrival order, the text comes out by ascending frame with
 * same-frame events in sequence. Both reading paths replace the caller's tape only once the whole
 * text has been accepted.
 */
#include "engine/input/InputTape.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace frost {
namespace {

// The bound is inclusive, so raw == count passes. For the key, button and axis fields this lets
// the Count value itself be read back. On failure out is left unchanged.
template <class E>
bool ToEnum(long long raw, long long count, E& out) {
    if (raw < 0 || raw > count) return false;
    out = static_cast<E>(raw);
    return true;
}

// Nine significant digits are enough to restore any finite float exactly: 0.1f is written as
// 0.100000001 and reads back as the same bits.
std::string Real(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

}  // namespace

const std::vector<InputEvent>& InputTape::at(uint64_t frame) const {
    // The shared empty list gives the returned reference something to refer to when the frame has
    // no events, and find() adds no entry for it.
    static const std::vector<InputEvent> none;
    auto it = events_.find(frame);
    return it == events_.end() ? none : it->second;
}

size_t InputTape::size() const {
    size_t n = 0;
    for (const auto& [frame, list] : events_) n += list.size();
    return n;
}

std::string InputTape::toText() const {
    std::string text = "# frame type key mouse padButton padAxis down present id x y z [action]\n";
    for (const auto& [frame, list] : events_)
        for (const InputEvent& e : list) {
            text += std::to_string(frame) + ' ' + std::to_string(static_cast<int>(e.type)) + ' ' +
                    std::to_string(static_cast<int>(e.key)) + ' ' +
                    std::to_string(static_cast<int>(e.mouseButton)) + ' ' +
                    std::to_string(static_cast<int>(e.gamepadButton)) + ' ' +
                    std::to_string(static_cast<int>(e.gamepadAxis)) + ' ' + (e.down ? '1' : '0') +
                    ' ' + (e.present ? '1' : '0') + ' ' + std::to_string(e.id) + ' ' +
                    Real(e.value.x) + ' ' + Real(e.value.y) + ' ' + Real(e.value.z);
            if (!e.action.empty()) text += ' ' + e.action;
            text += '\n';
        }
    return text;
}

bool InputTape::parse(std::string_view text, InputTape& tape, std::string& error) {
    // Events collect here, so a bad line halfway through leaves the caller's tape as it was.
    InputTape out;
    std::istringstream in{std::string(text)};
    std::string line;
    // Skipped lines are counted too, so the number in an error matches what a text editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream fields(line);
        unsigned long long frame = 0;
        long long type = 0, key = 0, mouse = 0, padButton = 0, padAxis = 0, down = 0, present = 0;
        long long id = 0;
        float x = 0, y = 0, z = 0;
        InputEvent e;
        // A missing or non-numeric field fails the stream, and the && chain then stops before any
        // range check.
        bool ok =
            static_cast<bool>(fields >> frame >> type >> key >> mouse >> padButton >> padAxis >>
                              down >> present >> id >> x >> y >> z) &&
            ToEnum(type, static_cast<long long>(InputEvent::Type::ActionValue), e.type) &&
            ToEnum(key, static_cast<long long>(Key::Count), e.key) &&
            ToEnum(mouse, static_cast<long long>(MouseButton::Count), e.mouseButton) &&
            ToEnum(padButton, static_cast<long long>(GamepadButton::Count), e.gamepadButton) &&
            ToEnum(padAxis, static_cast<long long>(GamepadAxis::Count), e.gamepadAxis) &&
            (down == 0 || down == 1) && (present == 0 || present == 1);
        if (!ok) {
            error = "line " + std::to_string(number) +
                    ": expected FRAME TYPE KEY MOUSE PAD_BUTTON PAD_AXIS DOWN PRESENT ID X Y Z "
                    "[ACTION]";
            return false;
        }
        e.down = down == 1;
        e.present = present == 1;
        e.id = id;
        e.value = Vec3(x, y, z);
        // The action is the rest of the line after the separating blanks, so it may contain
        // spaces. With nothing left, the read fails and no action is stored.
        fields >> std::ws;
        std::getline(fields, e.action);
        out.add(frame, e);
    }
    tape = std::move(out);
    return true;
}

bool InputTape::save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << toText();
    // A failed open leaves the stream in a failed state, so the insertion above does nothing and
    // the failure is reported here.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool InputTape::load(const std::filesystem::path& file, InputTape& tape, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), tape, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace frost
