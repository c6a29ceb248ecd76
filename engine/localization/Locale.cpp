/*
 * Turns loosely written locale codes into one canonical spelling, so that later comparisons and
 * lookups can be plain string equality. fromCode() trims the text, splits it into subtags and runs
 * them through a small state machine that checks their order and fixes their case. language() and
 * parentCode() then rely on '-' being the only separator in the stored code.
 */
#include "engine/localization/Locale.h"

#include <vector>

#include "engine/core/PrintableText.h"
#include "engine/localization/Whitespace.h"

namespace frost {
namespace {

// These tests cover ASCII only and ignore the C locale, so canonical codes do not vary with the
// user's environment.
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True for an empty string, which is why fromCode() rejects empty subtags before using it.
bool allOf(std::string_view s, bool (*test)(char)) {
    for (char c : s)
        if (!test(c)) return false;
    return true;
}
bool isAlnum(char c) {
    return isAlpha(c) || isDigit(c);
}

std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void reject(std::string_view code, std::string_view why) {
    throw LocaleCodeError("'" + printableText(code) +
                          "' is not a locale code: " + std::string(why));
}

std::vector<std::string_view> splitSubtags(std::string_view code) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running one step past the end pushes the last subtag too. Adjacent separators yield an empty
    // part: "de--AT" gives "de", "" and "AT". The parts are views into code.
    for (size_t i = 0; i <= code.size(); ++i) {
        if (i == code.size() || code[i] == '-' || code[i] == '_') {
            parts.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

// Stores the code as given, without checking or canonicalising it; that happens only in
// fromCode().
Locale::Locale(std::string code, std::string name)
    : code_(std::move(code)), name_(std::move(name)) {}

Locale Locale::fromCode(std::string_view text) {
    const std::string_view code = trim(text);
    // Must come before the split, which would turn "-" into two empty subtags and reject it.
    if (code == "-") return {};
    if (code.empty()) reject(text, "it is empty");

    const auto parts = splitSubtags(code);
    std::string canonical;
    // The earliest kind of subtag still allowed. It only moves forward, so a script may be skipped
    // ("de-AT") but cannot follow a region ("de-AT-Latn" is rejected). For example, "SR_latn_rs"
    // becomes "sr-Latn-RS".
    enum class Next { Script, Region, Variant } next = Next::Script;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.empty()) reject(code, "it has an empty subtag");
        if (!allOf(part, isAlnum))
            reject(code, "subtag '" + std::string(part) +
                             "' has characters other than letters and digits");
        std::string piece(part);
        if (i == 0) {
            if (part.size() < 2 || part.size() > 3 || !allOf(part, isAlpha))
                reject(code, "the language must be 2 or 3 letters");
            for (char& c : piece) c = lower(c);
        } else if (next == Next::Script && part.size() == 4 && allOf(part, isAlpha)) {
            for (char& c : piece) c = lower(c);
            piece[0] = upper(piece[0]);
            next = Next::Region;
        } else if (next != Next::Variant && ((part.size() == 2 && allOf(part, isAlpha)) ||
                                             (part.size() == 3 && allOf(part, isDigit)))) {
            // Three-digit regions such as "419" pass through unchanged.
            for (char& c : piece) c = upper(c);
            next = Next::Variant;
        } else if ((part.size() >= 5 && part.size() <= 8) ||
                   (part.size() == 4 && isDigit(part[0]))) {
            for (char& c : piece) c = lower(c);
            next = Next::Variant;
        } else {
            reject(code, "subtag '" + std::string(part) +
                             "' is neither a script, a region nor a variant");
        }
        if (i > 0) canonical += '-';
        canonical += piece;
    }
    // Copied before canonical is moved from in the next statement.
    std::string name = canonical;
    return Locale(std::move(canonical), std::move(name));
}

bool Locale::isValid() const {
    return !isBlank(name_);
}

std::string_view Locale::language() const {
    // The result is a view into code_, so it must not outlive this locale. Without a '-', the
    // whole code is returned.
    const std::string_view code = code_;
    return code.substr(0, code.find('-'));
}

std::string Locale::parentCode() const {
    // Repeated calls walk "sr-Latn-RS", "sr-Latn", "sr" and then the empty string, which ends the
    // loops that climb to parents.
    const size_t cut = code_.rfind('-');
    return cut == std::string::npos ? std::string() : code_.substr(0, cut);
}

}  // namespace frost
