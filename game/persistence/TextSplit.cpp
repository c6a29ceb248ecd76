/*
 * Cuts text into lines and fields, with the splitting methods returning copies that outlive the
 * text passed in.
 */
#include "game/persistence/TextSplit.h"

#include <algorithm>

namespace VELKT {

std::vector<std::string> TextSplit::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty: "a;" gives "a" and "".
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> TextSplit::SplitEntry(std::string_view line) {
    if (IsNullOrWhiteSpace(line)) return {};
    std::vector<std::string> pieces = Split(line, ';');
    // Without a separator Split returns one piece. Clearing it means that a non-empty result has
    // at least two, so readers can use pieces[1] after testing for empty alone.
    if (pieces.size() < 2) pieces.clear();
    return pieces;
}

std::vector<std::string> TextSplit::ReadAllLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool TextSplit::IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool TextSplit::IsNullOrWhiteSpace(std::string_view text) {
    // all_of is true for an empty range, so empty text counts as blank.
    return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

std::string_view TextSplit::SkipByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

}  // namespace VELKT
