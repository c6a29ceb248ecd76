/*
 * Decodes UTF-8, breaks it into lines and places each glyph's pen in a box, y up. breakLines fixes
 * x along each line, then layout adds the alignment offset and baseline and drops glyphs with
 * nothing to draw. measure and bestFit both run the full layout and read only its size or its
 * overflow flag, so they agree with what is drawn. The glyph and code lists run in parallel until
 * breakLines returns, and line ranges index the unfiltered glyph list.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace frost {
namespace {

// Half-open range. What lies between one line's end and the next line's first is the newline or
// space that caused the break.
struct Line {
    size_t first, end;  // into the glyph list
    float width;
};

bool isSpace(uint32_t c) {
    return c == ' ' || c == 0x00A0 || c == '\t';
}

// Breaks into lines; glyph positions get their x along the line only.
void breakLines(std::string_view text, const TextSettings& s, float maxWidth,
                std::vector<LaidGlyph>& glyphs, std::vector<Line>& lines,
                std::vector<uint32_t>& codes) {
    glyphs.clear();
    lines.clear();
    codes.clear();
    bool wrap = s.wrap && maxWidth > 0;
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float pen = 0;
    const Glyph* previous = nullptr;
    // Closes the line at `end` and starts the following one at `next`. If glyphs 10 wide stand at
    // 0, 10, 20, 30 and 40 and next is 3, the last two move to 0 and 10 and the pen goes from 50
    // to 20.
    auto endLine = [&](size_t end, size_t next) {
        float width = 0;
        // Spaces don't count towards the width, so trailing ones can't push centred or
        // right-aligned text off its place.
        for (size_t k = lineStart; k < end; ++k)
            if (!isSpace(codes[k])) width = std::max(width, glyphs[k].x + glyphs[k].glyph->advance);
        lines.push_back({lineStart, end, width});
        // Re-base what moves to the next line.
        if (next < glyphs.size()) {
            float shift = glyphs[next].x;
            for (size_t k = next; k < glyphs.size(); ++k) glyphs[k].x -= shift;
            pen -= shift;
        } else {
            pen = 0;
        }
        lineStart = next;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < text.size();) {
        uint32_t c = TextLayout::decodeUtf8(text, i);
        // Dropped without a glyph, so "\r\n" makes a single break.
        if (c == '\r') continue;
        if (c == '\n') {
            // The newline takes a slot in both lists to keep their indices equal. It sits outside
            // the line's range, and layout later nulls its glyph.
            codes.push_back(c);
            glyphs.push_back({&s.font->glyph(' ', s.pixelSize), pen, 0});
            endLine(glyphs.size() - 1, glyphs.size());
            previous = nullptr;
            continue;
        }
        const Glyph& g = s.font->glyph(c, s.pixelSize);
        if (previous) pen += s.font->kerning(*previous, g, s.pixelSize);
        // Spaces may run past the edge without forcing a break. A line must hold at least one
        // glyph before it can break, so a box narrower than a letter still gets one letter per
        // line. With 10-pixel glyphs and a width of 45, "ab cd" breaks at the space when d would
        // reach 50, and c moves down to 0.
        if (wrap && !isSpace(c) && pen + g.advance > maxWidth && glyphs.size() > lineStart) {
            if (lastSpace != SIZE_MAX) {
                endLine(lastSpace, lastSpace + 1);
            } else {
                endLine(glyphs.size(), glyphs.size());
            }
        }
        if (isSpace(c)) lastSpace = glyphs.size();
        codes.push_back(c);
        glyphs.push_back({&g, pen, 0});
        pen += g.advance;
        previous = &g;
    }
    // Runs for empty text as well, so there is at least one line and lines.size() - 1 in layout
    // can't wrap around.
    endLine(glyphs.size(), glyphs.size());
}

}  // namespace

uint32_t TextLayout::decodeUtf8(std::string_view t, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(t[k]); };
    uint8_t b = byte(i++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || b >= 0xF8) return 0xFFFD;
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. E2 82 AC goes 0x2, 0x82, 0x20AC.
    uint32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte isn't consumed, so the next call reads it as a fresh lead byte and
        // one broken sequence doesn't eat the character after it.
        if (i >= t.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

void TextLayout::layout(std::string_view text, const TextSettings& s, Vec2 box, TextLines& out) {
    thread_local std::vector<Line> lines;
    thread_local std::vector<uint32_t> codes;
    // Reset before the early return, so a missing font leaves an empty result and not the previous
    // one.
    out.glyphs.clear();
    out.lineCount = 0;
    out.size = Vec2(0);
    out.overflows = false;
    if (!s.font || s.pixelSize <= 0) return;
    breakLines(text, s, box.x, out.glyphs, lines, codes);

    FontMetrics m = s.font->metrics(s.pixelSize);
    float lineHeight = m.lineHeight * s.lineSpacing;
    float blockHeight =
        m.ascender - m.descender + lineHeight * static_cast<float>(lines.size() - 1);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    out.lineCount = static_cast<int>(lines.size());
    out.size = {widest, blockHeight};
    // Half a pixel of slack keeps fractional boxes and advances from counting as overflow.
    out.overflows = blockHeight > box.y + 0.5f || widest > box.x + 0.5f;

    // Relies on TextAlign's row-major order: MiddleRight is 5, giving row 1 and column 2.
    int row = static_cast<int>(s.align) / 3, column = static_cast<int>(s.align) % 3;
    // The top edge of the block. A 60-high block centred in a 100-high box has its top at 80 and
    // its bottom at 20.
    float top = row == 0 ? box.y : row == 1 ? 0.5f * (box.y + blockHeight) : blockHeight;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        float x = column == 0 ? 0.0f : column == 1 ? 0.5f * (box.x - l.width) : box.x - l.width;
        float baseline = top - m.ascender - lineHeight * static_cast<float>(k);
        // Pixel-snapped pens keep small text sharp.
        x = std::round(x);
        baseline = std::round(baseline);
        for (size_t g = l.first; g < l.end; ++g) {
            out.glyphs[g].x += x;
            out.glyphs[g].y = baseline;
        }
        // Line breaks and the spaces a wrap swallowed draw nothing.
        size_t next = k + 1 < lines.size() ? lines[k + 1].first : out.glyphs.size();
        for (size_t g = l.end; g < next; ++g) out.glyphs[g].glyph = nullptr;
    }
    // Has to wait until the loop is done, because erasing earlier would shift the indices the
    // lines hold.
    std::erase_if(out.glyphs, [](const LaidGlyph& g) {
        return g.glyph == nullptr || g.glyph->region.width == 0;
    });
}

Vec2 TextLayout::measure(std::string_view text, const TextSettings& s, float maxWidth) {
    TextLines lines;
    TextSettings unaligned = s;
    unaligned.align = TextAlign::UpperLeft;
    layout(text, unaligned, {maxWidth, 0}, lines);
    return lines.size;
}

int TextLayout::bestFit(std::string_view text, TextSettings s, Vec2 box, int minSize, int maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
    TextLines lines;
    // Binary search, which counts on text that overflows at one size overflowing at larger ones
    // too. From 10 to 20, if 16 is the largest that fits, it tries 15, 18, 16 and 17 and returns
    // 16.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        s.pixelSize = mid;
        layout(text, s, box, lines);
        if (!lines.overflows) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace frost
