// Texts with numbered placeholders: "Score: {0}", "Time: {0:M:ss}".
//
// A placeholder is '{', the argument number, optionally ':' and a specifier, then
// '}'. The specifier runs to the next '}' and depends on the argument: see
// NumberFormat.h for numbers and TimeSpanFormat.h for time spans; text arguments
// take none. "{{" and "}}" write single braces. An unclosed '{', a lone '}', a
// placeholder without a number or one whose argument is missing throws
// FormatError.
//
// A plural placeholder picks a text by the count's plural form in the locale's
// language (PluralRules.h):
//
//   "{0, plural, one {# cookie} other {# cookies}}"
//   "{0, plural, =0 {no cookies} one {# ciasteczko} few {# ciasteczka} many {# ciasteczek} other {#
//   ciasteczka}}"
//
// Each choice is a selector and a text in braces: "=N" matches exactly that count
// and wins over the forms; "zero", "one", "two", "few", "many" and "other" name
// forms; a form the text leaves out falls back to "other", which every plural
// must have. In a choice's text '#' writes the count as "{N}" would, and other
// placeholders work as anywhere; braces inside a choice must pair up. The
// argument must be a number.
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
    std::string specifier;  // "plural" for a plural placeholder
    bool operator==(const Placeholder&) const = default;
};

// The placeholders of `pattern` in order of appearance, a plural one once (the
// texts of its choices are checked but not listed, as locales choose differently);
// throws FormatError on bad brace or plural syntax (the specifiers themselves are
// checked only when formatting).
std::vector<Placeholder> placeholdersOf(std::string_view pattern);

}  // namespace frost
