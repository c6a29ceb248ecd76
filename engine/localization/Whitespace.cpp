/*
 * Tests whether UTF-8 text holds anything visible. isBlank decodes one code point after another
 * and stops at the first that is not white space or cannot be decoded, so empty text is blank.
 */
#include "engine/localization/Whitespace.h"

#include <cstdint>

namespace frost {
namespace {

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Decodes one code point at text[i] and advances i; returns false on a bad sequence.
bool decode(std::string_view text, size_t& i, char32_t& out) {
    // The high bits of the lead byte give the sequence length, the rest its first payload bits. C2
    // A0 starts as 2, and 2 << 6 | 0x20 gives 0xA0, the non-breaking space.
    const auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    if (lead < 0x80) {
        out = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        out = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        out = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        out = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (i + extra >= text.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        out = (out << 6) | (next & 0x3F);
    }
    i += 1 + extra;
    return true;
}

}  // namespace

bool isBlank(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!decode(utf8, i, c) || !isWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace frost
