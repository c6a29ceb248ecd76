// Fuzzes what the localisation reads from outside: string-table files, the
// locale list and the placeholder syntax of every entry. The first byte picks
// the reader; malformed input must end in the documented exceptions only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/FormatError.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocaleCatalogue.h"
#include "engine/localization/MessageFormat.h"
#include "engine/localization/StringTable.h"

namespace {

// Covers each kind of value with awkward cases: negative numbers, the largest 64-bit unsigned
// integer, and floating-point values near the top of their ranges.
const std::vector<frost::FormatArg>& Arguments() {
    using namespace std::chrono_literals;
    static const std::vector<frost::FormatArg> args = {int64_t{-1234567},
                                                       uint64_t{18446744073709551615u},
                                                       -0.5,
                                                       3.4e38f,
                                                       -90061s,
                                                       std::string("text"),
                                                       1e308};
    return args;
}

// Each pattern is tried with all of these, including empty separators and one that takes several
// bytes in UTF-8.
const std::vector<frost::NumberFormat>& Formats() {
    static const std::vector<frost::NumberFormat> formats = {
        {}, {",", "\u202F", 3, 2}, {"", "", 1, 1}, {".", ",", 4, 9}};
    return formats;
}

// Formatting and listing placeholders must agree on what is well formed.
void FormatPattern(std::string_view pattern) {
    bool listed = true;
    try {
        frost::placeholdersOf(pattern);
    } catch (const frost::FormatError&) {
        listed = false;
    }
    std::string out;
    for (const auto& numbers : Formats()) {
        try {
            frost::formatMessage(out, pattern, Arguments(), numbers);
            // Reached when formatting accepts a pattern that listing refused. The trap is no
            // exception, so the catch below can't swallow it. The opposite case, listed but not
            // formatted, is let through.
            if (!listed) __builtin_trap();
        } catch (const frost::FormatError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to pick a reader with.
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder picks the reader: a first byte of 7 gives 1, the locale list, and the rest of
    // the input is its text.
    switch (data[0] % 3) {
        case 0:
            try {
                const frost::StringTable table = frost::StringTable::parse(input);
                // Each text of an accepted table is run as a pattern too.
                for (const auto& [key, text] : table.entries()) FormatPattern(text);
            } catch (const std::runtime_error&) {
            }
            break;
        case 1:
            try {
                frost::LocaleCatalogue::parse(input);
            } catch (const std::runtime_error&) {
            }
            break;
        default:
            // Stands outside the try, so an exception other than FormatError escapes and ends the
            // run.
            FormatPattern(input);
            try {
                frost::Locale::fromCode(input);
            } catch (const frost::LocaleCodeError&) {
            }
            break;
    }
    return 0;
}
