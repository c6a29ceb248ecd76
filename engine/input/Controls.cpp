/*
 * Translates keys and gamepad buttons to and from their text names, using one constant table per
 * enum in which an entry's index equals the enumerator's value. Going from value to name is a
 * direct index, and going from name to value is a linear scan of the same table, so the two
 * directions cannot disagree. Nothing here changes at run time, so calls need no particular order.
 * An unknown name comes back as an empty optional, while a value outside its table throws.
 */
#include "engine/input/Controls.h"

#include <array>

namespace frost {
namespace {

// Entry order must follow Key exactly: A is 0 and reads "a", Digit0 is 26 and reads "0", Escape is
// 36, and Back is 79, the last before Count. A key inserted into the enum needs its name at the
// same place here, or the keys after it take a neighbour's name. Since Key::Count sets the size,
// one name too many fails to compile, but one too few compiles and leaves an empty view at the
// end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {"a",
                                                                                     "b",
                                                                                     "c",
                                                                                     "d",
                                                                                     "e",
                                                                                     "f",
                                                                                     "g",
                                                                                     "h",
                                                                                     "i",
                                                                                     "j",
                                                                                     "k",
                                                                                     "l",
                                                                                     "m",
                                                                                     "n",
                                                                                     "o",
                                                                                     "p",
                                                                                     "q",
                                                                                     "r",
                                                                                     "s",
                                                                                     "t",
                                                                                     "u",
                                                                                     "v",
                                                                                     "w",
                                                                                     "x",
                                                                                     "y",
                                                                                     "z",
                                                                                     "0",
                                                                                     "1",
                                                                                     "2",
                                                                                     "3",
                                                                                     "4",
                                                                                     "5",
                                                                                     "6",
                                                                                     "7",
                                                                                     "8",
                                                                                     "9",
                                                                                     "escape",
                                                                                     "enter",
                                                                                     "space",
                                                                                     "tab",
                                                                                     "backspace",
                                                                                     "delete",
                                                                                     "insert",
                                                                                     "home",
                                                                                     "end",
                                                                                     "pageUp",
                                                                                     "pageDown",
                                                                                     "up",
                                                                                     "down",
                                                                                     "left",
                                                                                     "right",
                                                                                     "leftShift",
                                                                                     "rightShift",
                                                                                     "leftCtrl",
                                                                                     "rightCtrl",
                                                                                     "leftAlt",
                                                                                     "rightAlt",
                                                                                     "minus",
                                                                                     "equals",
                                                                                     "leftBracket",
                                                                                     "rightBracket",
                                                                                     "semicolon",
                                                                                     "quote",
                                                                                     "comma",
                                                                                     "period",
                                                                                     "slash",
                                                                                     "backquote",
                                                                                     "f1",
                                                                                     "f2",
                                                                                     "f3",
                                                                                     "f4",
                                                                                     "f5",
                                                                                     "f6",
                                                                                     "f7",
                                                                                     "f8",
                                                                                     "f9",
                                                                                     "f10",
                                                                                     "f11",
                                                                                     "f12",
                                                                                     "back"};

// Runs parallel to GamepadButton, from South at 0 to DpadRight at 14, so a change of order in one
// needs the same change in the other. The name "back" stands here at 4 and also in the key table
// at 79: a name alone does not tell which device is meant, and the caller decides by the lookup it
// uses.
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {
    "south",         "east",   "west",           "north",           "back",
    "guide",         "start",  "leftStickPress", "rightStickPress", "leftShoulder",
    "rightShoulder", "dpadUp", "dpadDown",       "dpadLeft",        "dpadRight"};

// E occurs only in the return type and cannot be deduced, so callers spell it out, while N comes
// from the table. Nothing ties E to the table passed in: pairing one enum with the other's names
// would compile and return wrong enumerators.
template <class E, size_t N>
std::optional<E> find(const std::array<std::string_view, N>& names, std::string_view name) {
    // The first match wins, so a name must stay unique within its table for a value to survive the
    // trip to text and back. The comparison is exact, case included: "pageUp" is found at 45 and
    // gives Key::PageUp, but "PageUp" finds nothing.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    // Count is never a result, because the index stops below N.
    return std::nullopt;
}

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run and the caller need not
// copy it.
std::string_view keyName(Key key) {
    // at() checks the range: Key::Count is 80, one past the last entry, and throws
    // std::out_of_range. A negative value becomes a huge size_t in the cast and throws as well.
    return kKeyNames.at(static_cast<size_t>(key));
}

// The inverse of keyName: "space" matches at index 38, which is Key::Space. The result must be
// tested before use, as a misspelt name is an ordinary outcome here and not an exception.
std::optional<Key> keyFromName(std::string_view name) {
    return find<Key>(kKeyNames, name);
}

std::string_view gamepadButtonName(GamepadButton button) {
    // Same range check as for keys: GamepadButton::Count is 15 and throws, since the last valid
    // index is 14.
    return kButtonNames.at(static_cast<size_t>(button));
}

// Accepts positional names only, so "south" works where a pad's printed label does not.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    return find<GamepadButton>(kButtonNames, name);
}

}  // namespace frost
