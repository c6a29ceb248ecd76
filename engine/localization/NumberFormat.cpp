/*
 * Writes whole and floating-point numbers the way one locale does, appending to the caller's
 * string. Integers pass through appendInteger as a sign and a magnitude, floats and doubles
 * through appendReal; both read the specifier with parseSpecifier and share appendGrouped.
 * std::to_chars makes the digits independently of the C locale, and the separators are then put in
 * from NumberFormat. Errors are thrown before the first append, so a refused number leaves the
 * output unchanged.
 */
#include "engine/localization/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/localization/FormatError.h"

namespace frost {
namespace {

enum class Style { Plain, Grouped, Fixed, Digits };

// `digits` counts decimals for Grouped and Fixed but is a minimum width for Digits; Plain does not
// use it.
struct NumberSpecifier {
    Style style = Style::Plain;
    int digits = -1;  // -1: the style's default
};

// The error text in parseSpecifier spells this limit out, and the buffer in appendReal must have
// room for it.
constexpr int kMaxDigits = 20;

NumberSpecifier parseSpecifier(std::string_view specifier) {
    if (specifier.empty()) return {};
    NumberSpecifier result;
    switch (specifier[0]) {
        case 'N':
        case 'n':
            result.style = Style::Grouped;
            break;
        case 'F':
        case 'f':
            result.style = Style::Fixed;
            break;
        case 'D':
        case 'd':
            result.style = Style::Digits;
            break;
        default:
            throw FormatError("'" + std::string(specifier) + "' is not a number format");
    }
    const std::string_view count = specifier.substr(1);
    if (!count.empty()) {
        int k = 0;
        const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), k);
        // from_chars accepts a minus sign for int, so negatives need their own test; the `end`
        // test refuses trailing characters, as in "N2x".
        if (ec != std::errc() || end != count.data() + count.size() || k < 0 || k > kMaxDigits)
            throw FormatError("'" + std::string(specifier) + "' needs a digit count from 0 to 20");
        result.digits = k;
    }
    return result;
}

// Appends a run of integer digits with the locale's grouping.
void appendGrouped(std::string& out, std::string_view digits, const NumberFormat& format) {
    const auto size = static_cast<int>(digits.size());
    // A groupSize of 0 or less turns grouping off and also keeps zero out of the division below.
    if (format.groupSize <= 0 || size < format.groupSize + format.minimumGroupingDigits) {
        out += digits;
        return;
    }
    // The first group takes the remainder: "1234567" gives 7 % 3 = 1, so "1", "234", "567". For
    // "123456" the remainder is 0 and becomes a full group, or the number would start with a
    // separator.
    int head = size % format.groupSize;
    if (head == 0) head = format.groupSize;
    out += digits.substr(0, head);
    for (int i = head; i < size; i += format.groupSize) {
        out += format.groupSeparator;
        out += digits.substr(i, format.groupSize);
    }
}

void appendInteger(std::string& out, bool negative, uint64_t magnitude, std::string_view specifier,
                   const NumberFormat& format) {
    const NumberSpecifier parsed = parseSpecifier(specifier);
    // The largest uint64_t has 20 digits, so this conversion cannot run out of room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    const std::string_view digits(buffer.data(), result.ptr - buffer.data());

    if (negative) out += '-';
    switch (parsed.style) {
        case Style::Plain:
        case Style::Grouped:
            appendGrouped(out, digits, format);
            break;
        case Style::Fixed:
            out += digits;
            break;
        case Style::Digits:
            // The sign is already written and takes no part in the width: -7 with D3 becomes
            // "-007". The default of -1 pads nothing.
            if (parsed.digits > static_cast<int>(digits.size()))
                out.append(parsed.digits - digits.size(), '0');
            out += digits;
            return;
    }
    // A whole number has no fraction to round, so its decimals are zeros: 5 with N2 is "5.00" and
    // with N0 just "5".
    const int decimals = parsed.style == Style::Plain ? 0 : (parsed.digits < 0 ? 2 : parsed.digits);
    if (decimals > 0) {
        out += format.decimalSeparator;
        out.append(decimals, '0');
    }
}

// Real stays float or double down to to_chars, since the shortest digits that read back depend on
// the type.
template <typename Real>
void appendReal(std::string& out, Real value, std::string_view specifier,
                const NumberFormat& format) {
    const NumberSpecifier parsed = parseSpecifier(specifier);
    if (parsed.style == Style::Digits)
        throw FormatError("'" + std::string(specifier) + "' is for whole numbers, not fractions");
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-\u221E" : "\u221E";
        return;
    }

    // Room for the longest fixed output: the largest double has 309 integer digits, so with sign,
    // point and 20 decimals it takes 331 characters.
    std::array<char, 512> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // Plain calls the overload without a precision, which gives the fewest digits that read back
    // as the same value. The fixed format keeps exponents out, so 1e21 is written with all its
    // zeros.
    const auto result = parsed.style == Style::Plain
                            ? std::to_chars(first, last, value, std::chars_format::fixed)
                            : std::to_chars(first, last, value, std::chars_format::fixed,
                                            parsed.digits < 0 ? 2 : parsed.digits);
    if (result.ec != std::errc()) throw FormatError("number too long to write");
    std::string_view text(first, result.ptr - first);

    // The sign comes off first so that grouping counts digits only. It returns only if a nonzero
    // digit is left: -0.001 with F2 arrives as "-0.00" and is written "0.00".
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // to_chars writes '.' in every locale; the text is split there and the locale's separator goes
    // in its place.
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // "-0" and "-0.00" read as a sign error; a rounded zero has no sign.
    if (negative && text.find_first_not_of("0.") != std::string_view::npos) out += '-';

    if (parsed.style == Style::Fixed)
        out += whole;
    else
        appendGrouped(out, whole, format);
    if (!fraction.empty()) {
        out += format.decimalSeparator;
        out += fraction;
    }
}

}  // namespace

void appendNumber(std::string& out, int64_t value, std::string_view specifier,
                  const NumberFormat& format) {
    const bool negative = value < 0;
    // Negated as unsigned, because -value would overflow for the smallest int64_t; here that value
    // correctly gives 2^63.
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    appendInteger(out, negative, magnitude, specifier, format);
}

void appendNumber(std::string& out, uint64_t value, std::string_view specifier,
                  const NumberFormat& format) {
    appendInteger(out, false, value, specifier, format);
}

void appendNumber(std::string& out, double value, std::string_view specifier,
                  const NumberFormat& format) {
    appendReal(out, value, specifier, format);
}

// Not widened to double: 0.1f is written "0.1", whereas as a double it would read
// "0.10000000149011612".
void appendNumber(std::string& out, float value, std::string_view specifier,
                  const NumberFormat& format) {
    appendReal(out, value, specifier, format);
}

}  // namespace frost
