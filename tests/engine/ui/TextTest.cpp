// Text measurement and layout with the game's fonts: UTF-8 of our locales,
// wrapping and best fit of long German and Polish strings, alignment, and the
// replacement box for a code point the font lacks.
#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace frost {
namespace {

constexpr const char* kGerman =
    "Donaudampfschifffahrtsgesellschaftskapitän: Schneemänner stehlen Geschenke unter dem "
    "Weihnachtsbaum, "
    "wehrt euch mit Schneebällen, größer als je zuvor!";
constexpr const char* kPolish =
    "Zażółć gęślą jaźń: bałwany kradną prezenty spod choinki, więc Mikołaj broni ich śnieżkami aż "
    "do świtu.";

class Texts : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, so the tests can use the font
    // without checking it. The pointer is only looked up from the library, and the fixture does
    // not free it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(FontLibrary::open(error)) << error;
        font = FontLibrary::find("ui");
        ASSERT_NE(font, nullptr);
    }
    TextSettings at(int size, TextAlign align = TextAlign::UpperLeft) {
        TextSettings s;
        s.font = font;
        s.pixelSize = size;
        s.align = align;
        return s;
    }
    Font* font = nullptr;
};

TEST_F(Texts, EveryLetterOfOurLocalesDrawsInEveryTextFont) {
    const char* letters =
        "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿÄÖÜßäöüÁÉÍÑÓÚÜ¡¿áéíñóúüĄĆĘŁŃÓŚŹŻąćęłńóśźżÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáč"
        "ďéěíňóřšťúůýž€„“”«»–…";
    for (const char* name : {"ui", "uiBold", "title"}) {
        Font* f = FontLibrary::find(name);
        ASSERT_NE(f, nullptr) << name;
        std::string_view text(letters);
        // The loop has no step of its own: decodeUtf8 takes the index by reference and moves it
        // past the bytes it consumed. It has to advance on every call, or this would not end.
        for (size_t i = 0; i < text.size();) {
            uint32_t c = TextLayout::decodeUtf8(text, i);
            // The festive face has no Czech carons: those come from the UI face.
            EXPECT_FALSE(f->glyph(c, 40).missing) << name << " lacks U+" << std::hex << c;
        }
    }
}

TEST_F(Texts, Utf8DecodingTakesEveryLengthAndReplacesBrokenBytes) {
    // The two bytes of é, C3 A9, give (0x03 << 6) | 0x29 = 0xE9. The final C3 announces a second
    // byte that isn't there, so it must turn into the replacement character U+FFFD, without
    // reading past the end and still moving the index on.
    std::string text = "aé€\xF0\x9F\x8E\x84\xC3";  // 1, 2, 3 and 4 bytes, then a cut sequence
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) codes.push_back(TextLayout::decodeUtf8(text, i));
    EXPECT_EQ(codes, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F384, 0xFFFD}));
}

TEST_F(Texts, LongGermanAndPolishStringsWrapInsideTheirBox) {
    for (const char* text : {kGerman, kPolish}) {
        TextLines lines;
        Vec2 box{500, 1000};
        TextLayout::layout(text, at(32), box, lines);
        // The check further down finds the unwrapped text wider than three boxes, which is why
        // fewer than four lines would not do.
        EXPECT_GE(lines.lineCount, 4) << text;
        EXPECT_LE(lines.size.x, box.x) << text;
        EXPECT_FALSE(lines.overflows);
        // Unwrapped it is one line wider than the box.
        Vec2 single = TextLayout::measure(text, at(32), 0);
        EXPECT_GT(single.x, 3 * box.x);
        // The first line counts with its own measured height and each further line adds one line
        // height, so four lines come to single.y + 3 * lineHeight.
        EXPECT_NEAR(lines.size.y, single.y + (lines.lineCount - 1) * font->metrics(32).lineHeight,
                    1.0f);
        for (const LaidGlyph& g : lines.glyphs) {
            // Every glyph is checked as well as the reported size, since a wrong size could hide a
            // glyph outside the box. The small margins on both sides allow for rounding.
            EXPECT_GE(g.x, -0.5f);
            EXPECT_LE(g.x + g.glyph->advance, box.x + 1.0f);
        }
    }
    // A word longer than the box breaks where it must instead of running out.
    TextLines lines;
    // The word has no space to wrap at, so the layout has to split it between letters to stay
    // within 200.
    TextLayout::layout("Donaudampfschifffahrtsgesellschaftskapitän", at(32), {200, 1000}, lines);
    EXPECT_GE(lines.lineCount, 3);
    EXPECT_LE(lines.size.x, 200.0f);
}

// The result is checked from both sides: the chosen size must not overflow, and one pixel more
// must. The size 10 passed in the settings is only a placeholder, as the search goes by its own
// limits, the last two arguments.
TEST_F(Texts, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vec2 box;
    } cases[] = {
        {kGerman, {600, 200}}, {kPolish, {600, 200}}, {kPolish, {300, 600}}, {"OK", {600, 200}}};
    for (const Case& c : cases) {
        int size = TextLayout::bestFit(c.text, at(10), c.box, 8, 120);
        TextLines lines;
        TextLayout::layout(c.text, at(size), c.box, lines);
        EXPECT_FALSE(lines.overflows) << c.text << " at " << size;
        // At the upper limit the next size lies outside the search range and may well fit, so only
        // smaller results are checked against it.
        if (size < 120) {
            TextLayout::layout(c.text, at(size + 1), c.box, lines);
            EXPECT_TRUE(lines.overflows) << c.text << ": " << size + 1 << " fits too";
        }
    }
    EXPECT_EQ(TextLayout::bestFit("OK", at(10), {600, 200}, 8, 40), 40) << "the maximum bounds it";
    // The minimum comes back even though the text overflows at that size, so a returned size alone
    // does not prove that the text fits.
    EXPECT_EQ(TextLayout::bestFit(kGerman, at(10), {50, 20}, 12, 40), 12)
        << "nothing fits: the minimum";
}

TEST_F(Texts, AlignmentPlacesLinesInTheBox) {
    TextLines left, centre, right, bottom;
    Vec2 box{400, 200};
    TextLayout::layout("Snow", at(40, TextAlign::UpperLeft), box, left);
    TextLayout::layout("Snow", at(40, TextAlign::MiddleCenter), box, centre);
    TextLayout::layout("Snow", at(40, TextAlign::LowerRight), box, right);
    ASSERT_FALSE(left.glyphs.empty());
    // The same word at the same size is equally wide in every alignment, so the width from the
    // left-aligned layout serves to work out the other two. A width of 100, for example, would
    // start at 150 when centred and at 300 when right-aligned in the 400-wide box.
    float width = left.size.x;
    EXPECT_NEAR(left.glyphs.front().x, 0.0f, 0.5f);
    EXPECT_NEAR(centre.glyphs.front().x, std::round(0.5f * (box.x - width)), 1.0f);
    EXPECT_NEAR(right.glyphs.front().x, std::round(box.x - width), 1.0f);
    FontMetrics m = font->metrics(40);
    // Glyph y is the baseline, measured upwards from the bottom of the box. At the top it lies one
    // ascender below the upper edge; at the bottom the descender is negative, so negating it lifts
    // the baseline just enough for the descending strokes to fit.
    EXPECT_NEAR(left.glyphs.front().y, std::round(box.y - m.ascender), 1.0f);
    EXPECT_NEAR(right.glyphs.front().y, std::round(-m.descender), 1.0f);
}

TEST_F(Texts, AMissingGlyphDrawsTheReplacementBoxAndIsLoggedOnce) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be removed before the test
    // returns. That happens right after the two lookups, which also keeps later messages out of
    // the count.
    int sink = log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    uint32_t unknown = 0x10FFF0;  // private use, in no font of ours
    const Glyph& a = font->glyph(unknown, 30);
    // A second size makes a separate glyph of the same code point, yet only one message may
    // appear: the logging goes by code point and not by size. The reference to the first glyph is
    // still used afterwards, so this lookup must not invalidate it.
    const Glyph& b = font->glyph(unknown, 31);
    log::removeSink(sink);
    EXPECT_TRUE(a.missing);
    EXPECT_TRUE(b.missing);
    EXPECT_GT(a.region.width, 0) << "the box is drawn";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("U+10FFF0"), std::string::npos) << lines[0];
}

TEST(FontFiles, AMissingFontNamesTheFileAndItsPackage) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "frost-fonts-test";
    // Files left by an interrupted run would change which font is reported missing, so the folder
    // is emptied before it is filled.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> paths;
    std::string error;
    // The real fonts have to be installed under this folder. The paths come back in the order of
    // the library's source list, and the copies below rely on the first two being the regular and
    // bold UI faces.
    ASSERT_TRUE(FontLibrary::locateAll({"/usr/share/fonts"}, paths, error)) << error;
    // Only the UI face present: the title face is the first one missing.
    fs::copy_file(paths[0], folder / "Comfortaa-Regular.ttf");
    fs::copy_file(paths[1], folder / "Comfortaa-Bold.ttf");
    std::vector<std::string> found;
    EXPECT_FALSE(FontLibrary::locateAll({folder.string()}, found, error));
    EXPECT_NE(error.find("\"lobster.otf\""), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-lobster"), std::string::npos) << error;
    // A folder that doesn't exist is not an error of its own: the search just finds nothing there
    // and reports the first font in the list.
    EXPECT_FALSE(FontLibrary::locateAll({(folder / "none").string()}, found, error));
    EXPECT_NE(error.find("\"Comfortaa-Regular.ttf\""), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-comfortaa"), std::string::npos) << error;
    fs::remove_all(folder);

    auto none = Font::open("/nonexistent/Comfortaa-Regular.ttf", error);
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(error.find("Comfortaa-Regular.ttf"), std::string::npos) << error;
}

TEST(FontFiles, PackagedFontsComeBeforeTheSystemsWhichStillServeAMissingOne) {
    namespace fs = std::filesystem;
    std::vector<std::string> system;
    std::string error;
    ASSERT_TRUE(FontLibrary::locateAll({"/usr/share/fonts"}, system, error)) << error;
    // A build's generated root as an Android build packages it: every face but the icons.
    const fs::path generated = fs::temp_directory_path() / "frost-packaged-fonts-test";
    fs::remove_all(generated);
    fs::create_directories(generated / "fonts");
    const auto& sources = FontLibrary::sources();
    // Writing the bound as i + 1 < size leaves out the last source, the icons, and would also hold
    // for an empty list, where size - 1 would wrap around.
    for (size_t i = 0; i + 1 < sources.size(); ++i)
        fs::copy_file(system[i], generated / "fonts" / sources[i].file);
    ContentReader::setGeneratedRoot(generated);

    std::vector<std::string> found;
    // The result is kept and asserted only after the clean-up. A failing ASSERT leaves the
    // function at once, which would leave the generated root set for later tests and the folder on
    // disk.
    const bool located = FontLibrary::locateAll(FontLibrary::searchRoots(), found, error);
    ContentReader::setGeneratedRoot({});
    fs::remove_all(generated);
    ASSERT_TRUE(located) << error;
    ASSERT_EQ(found.size(), sources.size());
    for (size_t i = 0; i + 1 < sources.size(); ++i)
        EXPECT_EQ(fs::path(found[i]), generated / "fonts" / sources[i].file);
    EXPECT_EQ(found.back(), system.back()) << "the icons come from the system's folder";
}

}  // namespace
}  // namespace frost
