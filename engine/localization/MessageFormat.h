// Texts with numbered placeholders: "Score: {0}", "Time: {0:M:ss}".
//
// A placeholder is '{', the argument number, optionally ':' and a specifier, then
// '}'. The specifier runs to the next '}' and depends on the argument: see
// NumberFormat.h for numbers and TimeSpanFormat.h for time spans; text arguments
// take none. "{{" and "}}" write single braces. An unclosed '{', a lone '}', a
// placeholder without a number or one whose argument is missing throws
// FormatError.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/FormatArg.h"
#include "engine/localization/NumberFormat.h"

namespace frost {

// Writes `pattern` with its arguments into `out` (replacing what it held).
void formatMessage(std::string& out, std::string_view pattern, std::span<const FormatArg> args,
                   const NumberFormat& numbers);

struct Placeholder {
    size_t index = 0;
    std::string specifier;
    bool operator==(const Placeholder&) const = default;
};

// The placeholders of `pattern` in order of appearance; throws FormatError on
// bad brace syntax (the specifiers themselves are checked only when formatting).
std::vector<Placeholder> placeholdersOf(std::string_view pattern);

}  // namespace frost
