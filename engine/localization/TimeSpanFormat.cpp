/*
 * Turns a nanosecond span into text, either by a letter-driven specifier or in a default clock
 * form. appendTimeSpan splits the span into a sign, whole seconds and leftover nanoseconds, then
 * walks the specifier once, copying literal characters and handing each run of one letter to
 * appendField. The fields are cut out of the same total by division and remainder, then padded
 * with zeros. A bad specifier ends in reject, which throws before the caller's string has changed.
 */
#include "engine/localization/TimeSpanFormat.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/localization/FormatError.h"

namespace frost {
namespace {

constexpr uint64_t kNanosPerSecond = 1'000'000'000;
constexpr int kMaxFieldDigits = 9;

// Holds the magnitude only; the sign is written separately, so the divisions and remainders below
// never see a negative number.
struct Parts {
    uint64_t totalSeconds = 0;
    uint64_t nanos = 0;  // fraction of the second
};

// minDigits is a lower bound and never cuts: 5 with two digits gives "05", 123 with two gives
// "123". The buffer has room for the 20 digits of the largest uint64_t, so the conversion cannot
// run out of space.
void appendPadded(std::string& out, uint64_t value, int minDigits) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const auto length = static_cast<int>(result.ptr - buffer.data());
    if (minDigits > length) out.append(minDigits - length, '0');
    out.append(buffer.data(), length);
}

// Integer division drops the unwanted low digits, then padding restores leading zeros: 5,000,000
// ns with three digits is divided six times to 5 and written "005". It relies on digits being at
// most nine, which appendField enforces.
void appendFraction(std::string& out, uint64_t nanos, int digits) {
    uint64_t scaled = nanos;
    for (int i = digits; i < kMaxFieldDigits; ++i) scaled /= 10;
    appendPadded(out, scaled, digits);
}

[[noreturn]] void reject(std::string_view specifier, const std::string& why) {
    throw FormatError("time format '" + std::string(specifier) + "': " + why);
}

void appendDefault(std::string& out, const Parts& p) {
    const uint64_t days = p.totalSeconds / 86400;
    if (days > 0) {
        appendPadded(out, days, 1);
        out += '.';
    }
    appendPadded(out, p.totalSeconds / 3600 % 24, 2);
    out += ':';
    appendPadded(out, p.totalSeconds / 60 % 60, 2);
    out += ':';
    appendPadded(out, p.totalSeconds % 60, 2);
    if (p.nanos > 0) {
        out += '.';
        appendFraction(out, p.nanos, 7);
    }
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void appendField(std::string& out, std::string_view specifier, char letter, int count,
                 const Parts& p) {
    // These three wrap at the next larger unit and so never need more than two digits. The other
    // fields allow runs of up to nine.
    const bool wrapped = letter == 'h' || letter == 'm' || letter == 's';
    if (count > (wrapped ? 2 : kMaxFieldDigits))
        reject(specifier, "too many '" + std::string(1, letter) + "'");
    switch (letter) {
        case 'd':
            appendPadded(out, p.totalSeconds / 86400, count);
            break;
        case 'h':
            appendPadded(out, p.totalSeconds / 3600 % 24, count);
            break;
        case 'H':
            appendPadded(out, p.totalSeconds / 3600, count);
            break;
        case 'm':
            appendPadded(out, p.totalSeconds / 60 % 60, count);
            break;
        case 'M':
            appendPadded(out, p.totalSeconds / 60, count);
            break;
        case 's':
            appendPadded(out, p.totalSeconds % 60, count);
            break;
        case 'S':
            appendPadded(out, p.totalSeconds, count);
            break;
        case 'f':
            appendFraction(out, p.nanos, count);
            break;
        default:
            reject(specifier, "'" + std::string(1, letter) +
                                  "' is not a time field; quote letters that are text");
    }
}

}  // namespace

void appendTimeSpan(std::string& out, TimeSpan span, std::string_view specifier) {
    const int64_t count = span.count();
    const bool negative = count < 0;
    // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude does not
    // fit in the signed type.
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    const Parts parts{magnitude / kNanosPerSecond, magnitude % kNanosPerSecond};

    // Build into a scratch string so a bad specifier leaves `out` untouched.
    std::string text;
    // The sign belongs to the whole span, not to a field: minus half a second written with "s"
    // gives "-0".
    if (negative) text += '-';
    if (specifier.empty()) {
        appendDefault(text, parts);
        out += text;
        return;
    }
    // The loop header does not advance i; each branch must move it past what it consumed.
    for (size_t i = 0; i < specifier.size();) {
        const char c = specifier[i];
        if (c == '\'') {
            const size_t close = specifier.find('\'', i + 1);
            if (close == std::string_view::npos) reject(specifier, "a quote is not closed");
            // Text between quotes is copied raw, so a backslash there is an ordinary character and
            // an empty pair adds nothing.
            text += specifier.substr(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 >= specifier.size()) reject(specifier, "a backslash ends it");
            text += specifier[i + 1];
            i += 2;
        } else if (isLetter(c)) {
            size_t run = i;
            while (run < specifier.size() && specifier[run] == c) ++run;
            appendField(text, specifier, c, static_cast<int>(run - i), parts);
            i = run;
        } else {
            text += c;
            ++i;
        }
    }
    out += text;
}

}  // namespace frost
