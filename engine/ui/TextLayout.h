// Lays UTF-8 text out in a box: lines broken at '\n' and, when wrapping, at
// spaces (a word longer than the box breaks where it must), kerning, the nine
// alignments, and the largest size between two bounds that fits (best fit).
// All in pixels, y up, origin at the box's lower-left corner.
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Font.h"

#include <string_view>
#include <vector>

namespace frost {

// Row-major from the top: Upper*, Middle*, Lower*; each Left, Center, Right.
enum class TextAlign : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    Font* font = nullptr;
    int pixelSize = 32;
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;  // times the font's line height
};

struct LaidGlyph {
    const Glyph* glyph;
    float x, y;  // pen position on the baseline
};

struct TextLines {
    std::vector<LaidGlyph> glyphs;
    Vec2 size{0.0f};  // of the text block: widest line × lines
    int lineCount = 0;
    bool overflows = false;  // taller or wider than the box
};

class TextLayout {
  public:
    // The next code point from `text` at `i` (advanced); U+FFFD for broken bytes.
    static uint32_t decodeUtf8(std::string_view text, size_t& i);

    static void layout(std::string_view text, const TextSettings& s, Vec2 box, TextLines& out);
    // Size of the block; width 0 (or no wrap) lays out on unbroken lines.
    static Vec2 measure(std::string_view text, const TextSettings& s, float maxWidth);
    // The largest pixel size in [minSize, maxSize] at which the text fits the
    // box (minSize when none does).
    static int bestFit(std::string_view text, TextSettings s, Vec2 box, int minSize, int maxSize);
};

}  // namespace frost
