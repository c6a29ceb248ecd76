#include "engine/localization/MessageFormat.h"

#include <charconv>

#include "engine/localization/FormatError.h"

namespace frost {
namespace {

[[noreturn]] void reject(std::string_view pattern, size_t at, std::string_view why) {
    throw FormatError(std::string(why) + " at character " + std::to_string(at + 1) + " of \"" +
                      std::string(pattern) + "\"");
}

// Walks the pattern: literal runs go to onText, placeholders to onPlaceholder.
template <typename OnText, typename OnPlaceholder>
void scan(std::string_view pattern, OnText&& onText, OnPlaceholder&& onPlaceholder) {
    size_t literalStart = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            ++i;
            continue;
        }
        onText(pattern.substr(literalStart, i - literalStart));
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {  // "{{" or "}}"
            onText(pattern.substr(i, 1));
            i += 2;
            literalStart = i;
            continue;
        }
        if (c == '}') reject(pattern, i, "'}' without '{'");

        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) reject(pattern, i, "'{' is not closed");
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        if (inside.find('{') != std::string_view::npos)
            reject(pattern, i, "'{' inside a placeholder");
        const size_t colon = inside.find(':');
        const std::string_view number = inside.substr(0, colon);
        size_t index = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        if (number.empty() || ec != std::errc() || end != number.data() + number.size())
            reject(pattern, i, "a placeholder needs an argument number");
        const std::string_view specifier =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        onPlaceholder(index, specifier, i);
        i = close + 1;
        literalStart = i;
    }
    onText(pattern.substr(literalStart));
}

}  // namespace

void formatMessage(std::string& out, std::string_view pattern, std::span<const FormatArg> args,
                   const NumberFormat& numbers) {
    out.clear();
    scan(
        pattern, [&](std::string_view text) { out += text; },
        [&](size_t index, std::string_view specifier, size_t at) {
            if (index >= args.size())
                reject(pattern, at,
                       "argument {" + std::to_string(index) + "} is missing (" +
                           std::to_string(args.size()) + " given)");
            args[index].append(out, specifier, numbers);
        });
}

std::vector<Placeholder> placeholdersOf(std::string_view pattern) {
    std::vector<Placeholder> found;
    scan(
        pattern, [](std::string_view) {},
        [&](size_t index, std::string_view specifier, size_t) {
            found.push_back({index, std::string(specifier)});
        });
    return found;
}

}  // namespace frost
