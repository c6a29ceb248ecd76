// Splitting of the line-oriented save texts. Empty pieces are kept everywhere: the
// readers count pieces, so "a;;b" has three.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VELKT {

class TextSplit {
  public:
    // Pieces between every occurrence of `separator`.
    static std::vector<std::string> Split(std::string_view text, char separator);
    // The ";" pieces of one "key;value..." line of a save text; empty for a blank line
    // or one without a separator, which the readers skip.
    static std::vector<std::string> SplitEntry(std::string_view line);
    // Lines ended by LF, CR or CR LF; a final line end does not start another line.
    static std::vector<std::string> ReadAllLines(std::string_view text);
    // Empty, or only ASCII white space (the save texts hold no other kind).
    static bool IsNullOrWhiteSpace(std::string_view text);
    static bool IsWhiteSpace(char c);
    // Drops a leading UTF-8 byte-order mark.
    static std::string_view SkipByteOrderMark(std::string_view text);
};

}  // namespace VELKT
