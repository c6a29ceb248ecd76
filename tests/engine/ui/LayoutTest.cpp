// Canvas scaling, anchors and pivots on screen, layout groups and fitters, in
// both reference orientations, and that layout runs only when something changed.
#include "UiRig.h"

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSprites.h"

namespace frost::test {
namespace {

// The expected scales fit a blend of the two ratios in log space. For 1920x540 against the
// 1920x1080 reference the ratios are 1 and 0.5, and halfway between their logarithms 0 and -1 is
// 2^-0.5 = 0.7071, where a plain average would give 0.75. The last case, 1080x960, is still wider
// than tall, so the reference stays unswapped and the scale is 960 / 1080 = 0.8889; a swapped one
// would give 960 / 1920 = 0.5.
TEST(CanvasScale, BlendsWidthAndHeightRatiosAndSwapsForPortrait) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f}, {{960, 540}, 0.5f, 0.5f},  {{3840, 2160}, 0.0f, 2.0f},
        {{1920, 540}, 0.0f, 1.0f},  {{1920, 540}, 1.0f, 0.5f}, {{1920, 540}, 0.5f, 0.70710678f},
        {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.5f, 0.5f},  {{1080, 960}, 1.0f, 0.8888889f},
    };
    Canvas c;
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFor(k.screen), k.scale, 1e-4f)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
    // With the swap on, a tall screen gets the reference with its sides exchanged; with it off,
    // the same screen is measured against the landscape reference.
    EXPECT_EQ(c.referenceFor({1080, 1920}), Vec2(1080, 1920));
    c.swapForPortrait = false;
    EXPECT_EQ(c.referenceFor({1080, 1920}), Vec2(1920, 1080));
}

class Layout : public UiRig {};

// Positions and sizes are in canvas units and the expected corners in pixels with y upwards, so
// each value passes through the 0.5 scale. For "bottom-right" in landscape the canvas is 1920
// units wide: the pivot lands at 1920 - 10 = 1910 and 0 + 10 = 10, which is pixel (955, 5), and
// the 100-unit square reaches 50 pixels left and up from there, to 905 and 55.
TEST_F(Layout, AnchorsAndPivotsPlaceElementsOnScreenInBothOrientations) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 landscapeLo, landscapeHi;  // on a 960 × 540 screen (scale 0.5)
        Vec2 portraitLo, portraitHi;    // on a 540 × 960 screen (scale 0.5)
    } cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {430, 245},
         {530, 295},
         {220, 455},
         {320, 505}},
        {"top-left pivot",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -40},
         {200, 100},
         {10, 470},
         {110, 520},
         {10, 890},
         {110, 940}},
        {"bottom-right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 100},
         {905, 5},
         {955, 55},
         {485, 5},
         {535, 55}},
        {"stretched bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {-40, 120},
         {10, 480},
         {950, 540},
         {10, 900},
         {530, 960}},
        {"full",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {960, 540},
         {0, 0},
         {540, 960}},
    };
    // The elements are made once and laid out for both screens. Only the screen size changes in
    // between, so the portrait results show that a second layout works from the anchors again and
    // not from the landscape result.
    std::vector<RectTransform*> made;
    for (const Case& c : cases)
        made.push_back(
            &element(c.name, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot));
    screen = {960, 540};
    layout();
    for (size_t i = 0; i < std::size(cases); ++i)
        expectRect(pixels(made[i]->object()), cases[i].landscapeLo, cases[i].landscapeHi,
                   std::string(cases[i].name) + " landscape");
    screen = {540, 960};
    layout();
    for (size_t i = 0; i < std::size(cases); ++i)
        expectRect(pixels(made[i]->object()), cases[i].portraitLo, cases[i].portraitHi,
                   std::string(cases[i].name) + " portrait");
}

// The expected rectangle gives the order of the insets: 40 from the left, 20 from the right and 60
// from the top, leaving the zero for the bottom. On the 1920x1080 screen the bar runs from x 40 to
// 1900 with its top at 1020. It keeps its height of 100 pixels, so the insets narrow the area
// without changing the scale.
TEST_F(Layout, SafeAreaInsetsShrinkTheCanvas) {
    RectTransform& bar = element("bar", nullptr, {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    Canvas::setSafeArea({40, 0, 20, 60});
    layout();
    // The safe area is static and outlives this test's canvas, so it is put back to zero as soon
    // as the layout has run; otherwise later tests would lay out inside these insets.
    Canvas::setSafeArea(Vec4(0));
    expectRect(pixels(bar.object()), {40, 920}, {1900, 1020}, "bar under the notch");
}

TEST_F(Layout, VerticalGroupStacksChildrenWithPaddingSpacingAndFlexibleRoom) {
    RectTransform& panel = box("panel", {0, 0}, {400, 600});
    auto& group = panel.object().addComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected rows show: x runs from 760 + 10 to
    // 1160 - 20, and y from 840 - 30 down to 240 + 40.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    // The rows are created 10 units wide, so their expected width of 370 comes from the group and
    // not from their own size.
    group.childForceExpandWidth = true;
    // The -1 is a marker for the loop below: that row gets a flexible height on top of a preferred
    // 20. The inner height is 600 - 30 - 40 = 530. Taking off the preferred 100 + 50 + 20 and two
    // gaps of 5 leaves 350, which goes to the only flexible row: 20 + 350 = 370, or y 280 to 650.
    float heights[] = {100, 50, -1};
    std::vector<Object*> rows;
    for (float h : heights) {
        RectTransform& r = box("row", {0, 0}, {10, 10}, &panel.object());
        auto& e = r.object().addComponent<LayoutElement>();
        if (h > 0)
            e.preferredHeight = h;
        else
            e.flexibleHeight = 1, e.preferredHeight = 20;
        rows.push_back(&r.object());
    }
    layout();
    // The panel spans x 760..1160, y 240..840; the inner area x 770..1140, from y 810 down.
    expectRect(pixels(*rows[0]), {770, 710}, {1140, 810}, "first row");
    expectRect(pixels(*rows[1]), {770, 655}, {1140, 705}, "second row");
    // The flexible row takes what is left down to the bottom padding (y 280).
    expectRect(pixels(*rows[2]), {770, 280}, {1140, 650}, "flexible row");
}

TEST_F(Layout, HorizontalGroupAlignsFixedChildrenAndGridFillsRowsFromTheTopLeft) {
    RectTransform& row = box("row", {0, 0}, {600, 100});
    auto& h = row.object().addComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childAlignment = TextAlign::MiddleCenter;
    // Without height control the group only positions its children vertically. They keep heights
    // of 40 and 60 and are centred on y 540, giving 520..560 and 510..570.
    h.childControlHeight = false;
    Object& a = box("a", {0, 0}, {100, 40}, &row.object()).object();
    Object& b = box("b", {0, 0}, {200, 60}, &row.object()).object();

    RectTransform& gridRt = box("grid", {0, -300}, {350, 400});
    auto& grid = gridRt.object().addComponent<GridLayoutGroup>();
    // The cell size replaces the children's own 1x1 size. A fourth column would need 4 * 100 + 3 *
    // 20 = 460 units, more than the 350 there are, so the fourth cell wraps to the next row, 50 +
    // 10 units lower.
    grid.cellSize = {100, 50};
    grid.spacing = {20, 10};
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&box("cell", {0, 0}, {1, 1}, &gridRt.object()).object());
    layout();

    // 310 wide in a 600 row: 145 on each side; heights kept, centred.
    expectRect(pixels(a), {805, 520}, {905, 560}, "a");
    expectRect(pixels(b), {915, 510}, {1115, 570}, "b");
    // Three 100-wide cells and two gaps of 20 fit in 350: rows of three.
    expectRect(pixels(*cells[0]), {785, 390}, {885, 440}, "cell 0");
    expectRect(pixels(*cells[2]), {1025, 390}, {1125, 440}, "cell 2");
    expectRect(pixels(*cells[3]), {785, 330}, {885, 380}, "cell 3 starts the second row");
}

TEST_F(Layout, ContentSizeFitterSizesAGroupToItsChildrenAndTextToItsWords) {
    RectTransform& list =
        element("list", nullptr, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 10}, {0.5f, 1});
    auto& v = list.object().addComponent<VerticalLayoutGroup>();
    // The list starts only 10 units high, so the expected 240 has to come from the fitter: four
    // items of 50, three gaps of 10, and 5 of padding at top and bottom.
    v.spacing = 10;
    v.padding = {0, 0, 5, 5};
    list.object().addComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 4; ++i)
        box("item", {0, 0}, {300, 50}, &list.object())
            .object()
            .addComponent<LayoutElement>()
            .preferredHeight = 50;

    RectTransform& label = box("label", {0, 0}, {10, 10});
    auto& t = label.object().addComponent<Text>();
    t.text = "Snowball";
    t.wrap = false;
    auto& fit = label.object().addComponent<ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    layout();

    EXPECT_NEAR(list.rect().size.y, 4 * 50 + 3 * 10 + 10, 0.01f);
    Vec2 measured = t.preferredSize(0, 1.0f);
    // This guards the two comparisons below: if the text measured as empty, a label fitted to
    // nothing would match it. It also rules out that the label simply kept its initial width of
    // 10.
    EXPECT_GT(measured.x, 100);
    EXPECT_NEAR(label.rect().size.x, measured.x, 0.01f);
    EXPECT_NEAR(label.rect().size.y, measured.y, 0.01f);
}

TEST_F(Layout, RebuildsOnlyWhenSomethingChanged) {
    RectTransform& panel = box("panel", {0, 0}, {400, 300});
    auto& image = panel.object().addComponent<Image>();
    auto& label = box("label", {0, 0}, {300, 60}, &panel.object()).object().addComponent<Text>();
    label.text = "Score 10";
    frame();
    // The first frame has to lay out, so the count is taken after it and every later expectation
    // is relative to this value.
    uint64_t layouts = ui().stats().layouts;
    frame(3);
    EXPECT_EQ(ui().stats().layouts, layouts) << "an unchanged UI lays out again";
    label.setText("Score 20");
    frame();
    EXPECT_EQ(ui().stats().layouts, layouts + 1);
    // The colour is assigned directly, with no setter call to announce the change, and the next
    // frame still has to notice it. The text and size changes around it do go through setters.
    image.color = Color(1, 0, 0);
    frame();
    EXPECT_EQ(ui().stats().layouts, layouts + 2);
    panel.setSizeDelta({500, 300});
    frame();
    EXPECT_EQ(ui().stats().layouts, layouts + 3);
    EXPECT_EQ(ui().drawList().batches.size(), 1u) << "one atlas, one draw call";
}

}  // namespace
}  // namespace frost::test

namespace frost::test {
namespace {

// Glyphs and sprites share one atlas, so starting it afresh invalidates both. The test draws a
// frame, uses up the atlas, draws again, and then checks that the same geometry comes back and
// that its glyph regions hold pixels.
TEST_F(Layout, AFullAtlasStartsAfreshBetweenFramesAndEverythingDrawsAgain) {
    auto& label = box("label", {0, 0}, {600, 100}).object().addComponent<Text>();
    label.text = "Zażółć";
    std::vector<uint8_t> red(16 * 16 * 4, 255);
    ASSERT_TRUE(UiSprites::add("test/red", 16, 16, red.data()));
    auto& icon = box("icon", {0, -200}, {32, 32}).object().addComponent<Image>();
    icon.sprite = "test/red";
    frame();
    size_t vertices = ui().drawList().vertices.size();
    UiAtlas& atlas = UiAtlas::shared();
    uint64_t generation = atlas.generation();
    // Blocks are requested until one is refused. The refusal leaves the atlas marked as full, and
    // the next frame reacts to that mark.
    while (atlas.allocate(1000, 200)) {
    }
    ASSERT_TRUE(atlas.full());
    frame();
    EXPECT_FALSE(atlas.full());
    // The generation is compared with the earlier value because the atlas is shared and may
    // already have been reset before. Exactly one step shows that redrawing everything did not
    // fill it again.
    EXPECT_EQ(atlas.generation(), generation + 1);
    EXPECT_EQ(ui().drawList().vertices.size(), vertices)
        << "the text and the game's sprite draw again";
    ASSERT_NE(UiSprites::find("test/red"), nullptr);
    ASSERT_NE(UiSprites::find("icon/settings"), nullptr);
    // The glyph quads sample the new atlas: their texels are not empty.
    for (const LaidGlyph& g : label.lines().glyphs) {
        // The region is read through the glyph after the reset, so it must already describe the
        // new place. The loop counts texels with a nonzero alpha, the byte at offset 3 of each
        // four-byte texel. The text has no spaces, so every glyph is expected to cover something.
        const UiAtlas::Region& r = g.glyph->region;
        int covered = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                covered += atlas.pixels()[(static_cast<size_t>(r.y + y) * UiAtlas::kSize +
                                           static_cast<size_t>(r.x + x)) *
                                              4 +
                                          3] > 0;
        EXPECT_GT(covered, 0);
    }
}

}  // namespace
}  // namespace frost::test
