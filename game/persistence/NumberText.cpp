/*
 * Converts numbers to and from save text without consulting the device locale. Integers go through
 * one digit loop that checks a caller-given limit, and the signed and unsigned readers add their
 * own sign rules on top. Real numbers are first tried as words, then rewritten into a plain form
 * that the C library parses under a fixed "C" locale. Every reader returns false on bad text and
 * leaves the caller's value untouched, which the save classes rely on for their defaults.
 */
#include "game/persistence/NumberText.h"

#include "game/persistence/TextSplit.h"

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace VELKT {
namespace {

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && TextSplit::IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && TextSplit::IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign and digits of an integer text; the magnitude must fit `limit`.
bool ParseMagnitude(std::string_view text, bool& negative, uint64_t limit, uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text and a lone sign, which would otherwise pass as zero.
    if (text.empty()) return false;
    magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so the sum cannot wrap. With limit 2147483648 and 214748364
        // read so far, a digit 8 passes because (limit - 8) / 10 is 214748364, while a 9 gives
        // 214748363 and is refused.
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

template <typename Signed>
bool ParseSigned(std::string_view text, Signed& value) {
    using Unsigned = std::make_unsigned_t<Signed>;
    constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<Signed>::max());
    bool negative = false;
    uint64_t magnitude = 0;
    // The limit is one above the positive maximum because the negative range reaches one further:
    // "-2147483648" is a valid int32_t. The next line refuses that same magnitude without the
    // minus sign.
    if (!ParseMagnitude(text, negative, maxPositive + 1, magnitude)) return false;
    if (!negative && magnitude > maxPositive) return false;
    Unsigned bits = static_cast<Unsigned>(magnitude);
    // Negates in unsigned arithmetic, since the magnitude of the minimum has no positive signed
    // counterpart. For int32_t, 5 becomes 4294967291, which converts to -5.
    value = static_cast<Signed>(negative ? static_cast<Unsigned>(0u - bits) : bits);
    return true;
}

// `word` must be given in lower case, because only `text` is folded. Folding covers A to Z alone
// and so does not depend on the locale.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Rewrites a real number text as "[-]digits[.digits][e[+-]digits]" for the C library.
// Which of '.' and ',' is the decimal separator: the later kind when both occur, a
// lone separator when only one occurs, none when one kind repeats (then they group).
bool Normalize(std::string_view text, std::string& out) {
    text = Trim(text);
    out.clear();
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') out += '-';
        text.remove_prefix(1);
    }
    size_t mantissaEnd = 0;
    while (mantissaEnd < text.size() &&
           (IsDigit(text[mantissaEnd]) || text[mantissaEnd] == '.' || text[mantissaEnd] == ','))
        ++mantissaEnd;
    // The mantissa is the longest run of digits and separators; whatever follows must be a
    // complete exponent, so "12abc" fails further down.
    std::string_view mantissa = text.substr(0, mantissaEnd);
    std::string_view exponent = text.substr(mantissaEnd);

    size_t lastDot = mantissa.rfind('.');
    size_t lastComma = mantissa.rfind(',');
    char decimal = 0;
    // "1.234,56" becomes 1234.56 and "1,234,567" becomes 1234567, but "1,234" has a lone separator
    // and reads as 1.234.
    if (lastDot != std::string_view::npos && lastComma != std::string_view::npos) {
        decimal = lastDot > lastComma ? '.' : ',';
    } else if (lastDot != std::string_view::npos || lastComma != std::string_view::npos) {
        char only = lastDot != std::string_view::npos ? '.' : ',';
        if (mantissa.find(only) == mantissa.rfind(only)) decimal = only;
    }

    bool anyDigit = false;
    bool afterDecimal = false;
    for (char c : mantissa) {
        if (IsDigit(c)) {
            out += c;
            anyDigit = true;
        } else if (c == decimal) {
            // A decimal separator may occur once: "1,2.3.4" picks the point and fails at the
            // second one.
            if (afterDecimal) return false;
            afterDecimal = true;
            out += '.';
        } else if (afterDecimal) {
            return false;  // group separators only before the decimal separator
        }
    }
    // Refuses text such as "." or "-", in which the loop found nothing to convert.
    if (!anyDigit) return false;

    if (exponent.empty()) return true;
    if (exponent.front() != 'e' && exponent.front() != 'E') return false;
    out += 'e';
    exponent.remove_prefix(1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        out += exponent.front();
        exponent.remove_prefix(1);
    }
    if (exponent.empty()) return false;
    for (char c : exponent) {
        if (!IsDigit(c)) return false;
        out += c;
    }
    return true;
}

// Infinity and NaN with an optional sign.
template <typename Real>
bool ParseWord(std::string_view text, Real& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "infinity")) {
        value = negative ? -std::numeric_limits<Real>::infinity()
                         : std::numeric_limits<Real>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, "nan")) {
        // The sign is accepted but dropped, so "-nan" gives the same value as "nan".
        value = std::numeric_limits<Real>::quiet_NaN();
        return true;
    }
    return false;
}

// Created on the first call and kept for the life of the process. The plain strtod would follow
// the process locale and could stop at the point that Normalize writes.
locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Words come first because Normalize refuses letters other than the exponent mark. The scratch
// string is per thread, so its storage is reused without a lock. `end` needs no check, as
// Normalize lets through only text that the C library reads to its end. Floats use strtof_l
// directly, which avoids rounding twice by way of double.
template <typename Real>
bool ParseReal(std::string_view text, Real& value) {
    if (ParseWord(text, value)) return true;
    thread_local std::string normalized;
    if (!Normalize(text, normalized)) return false;
    char* end = nullptr;
    if constexpr (std::is_same_v<Real, float>)
        value = strtof_l(normalized.c_str(), &end, CLocale());
    else
        value = strtod_l(normalized.c_str(), &end, CLocale());
    return true;
}

template <typename Integer>
std::string FormatInteger(Integer value) {
    // The longest 64-bit values take 20 characters, sign included. std::to_chars writes no
    // terminator, so the string is built from the end pointer.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool NumberText::TryParseInt32(std::string_view text, int32_t& value) {
    return ParseSigned(text, value);
}

bool NumberText::TryParseInt64(std::string_view text, int64_t& value) {
    return ParseSigned(text, value);
}

bool NumberText::TryParseUInt64(std::string_view text, uint64_t& value) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseMagnitude(text, negative, std::numeric_limits<uint64_t>::max(), magnitude))
        return false;
    // "-0" passes as zero; any other negative number is refused rather than wrapped to a huge
    // count.
    if (negative && magnitude != 0) return false;
    value = magnitude;
    return true;
}

bool NumberText::TryParseDouble(std::string_view text, double& value) {
    return ParseReal(text, value);
}

bool NumberText::TryParseFloat(std::string_view text, float& value) {
    return ParseReal(text, value);
}

// The words returned for non-finite values are ones ParseWord reads back. Finite values are
// rounded to four decimals, so 0.00004 is written as "0.0000" and reads back as zero.
std::string NumberText::FormatFixed4(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[400];  // the largest double has 309 integer digits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

std::string NumberText::Format(int64_t value) {
    return FormatInteger(value);
}

std::string NumberText::Format(uint64_t value) {
    return FormatInteger(value);
}

}  // namespace VELKT
