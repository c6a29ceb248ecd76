// Text from a file made fit for one log line: at most `maxBytes`, with every byte
// outside printable ASCII shown as \xNN, so a damaged or binary file cannot flood
// the log or smuggle control characters into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frost {

inline std::string printableText(std::string_view text, size_t maxBytes = 64) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

}  // namespace frost
