// Layout and batch building on the CPU for a full in-game overlay (top bar,
// battery and weapon icons, six pickup panels with meters) under an open menu
// panel of 40 controls, about 400 glyphs in all, at 1920 × 1080: a frame
// where nothing changed, and one where every text changed. Counters: glyphs,
// controls and draw calls (batches over the one atlas).
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace frost;

namespace {

// Holds the scene both benchmarks draw, built once by its constructor. The pointers in `texts`
// refer to components the scene owns, so a label must not be destroyed while the Screen is in use.
struct Screen {
    Scene scene;
    std::vector<Text*> texts;
    int controls = 0;

    // The one `anchor` point serves as both minimum and maximum, so `size` gives the element's
    // full extent. label() instead spans its parent from 0 to 1 and adds no size of its own.
    RectTransform& add(const char* name, Object& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        Object& o = scene.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchorMin(anchor);
        rt.setAnchorMax(anchor);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return rt;
    }
    // Every label is recorded in `texts`, which glyphs() counts and BM_UiFrameEveryTextChanged
    // rewrites. Text added to the scene by another route would be missed by both.
    Text& label(Object& parent, const std::string& text, float size) {
        Object& o = scene.createObject("Label", &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchorMin(Vec2(0));
        rt.setAnchorMax(Vec2(1));
        rt.setSizeDelta(Vec2(0));
        auto& t = o.addComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.alignment = TextAlign::MiddleCenter;
        t.raycastTarget = false;
        texts.push_back(&t);
        return t;
    }

    // The component types are registered before the first object is created, and the whole tree is
    // in place before the single buildFrame at the end.
    Screen() {
        registerUiComponents();
        Object& root = scene.createObject("Overlay");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        // The overlay: score, presents and time, icons, and the pickup panels.
        for (int i = 0; i < 3; ++i) {
            // The centres lie at x = -500, 0 and 500 from the top middle, so boxes 420 wide leave
            // gaps of 80.
            RectTransform& box = add("Top", root, {0.5f, 1},
                                     {-500.0f + 500.0f * static_cast<float>(i), -50}, {420, 80});
            label(box.object(),
                  i == 0   ? "Score: 12 345"
                  : i == 1 ? "Presents: 12"
                           : "Time: 03:25",
                  40)
                .effect = Text::Effect::Shadow;
        }
        for (const char* icon : {"icon/battery7", "icon/pause"})
            add("Icon", root, {1, 1}, {-80, -60}, {64, 64}).object().addComponent<Image>().sprite =
                icon;
        RectTransform& pickups = add("Pickups", root, {0, 0.5f}, {200, 0}, {360, 600});
        auto& column = pickups.object().addComponent<VerticalLayoutGroup>();
        // The panels are all added at {0, 0} and left to this layout group to place. Six of 90
        // with five gaps of 8 need 580 of the 600 available.
        column.spacing = 8;
        for (int i = 0; i < 6; ++i) {
            RectTransform& panel = add("Pickup", pickups.object(), {0, 1}, {0, 0}, {360, 90});
            panel.object().addComponent<Image>().sprite = "rounded";
            label(panel.object(), "Snowballs x" + std::to_string(20 + i), 30);
            auto& meter = add("Meter", panel.object(), {0.5f, 0}, {0, 10}, {300, 12})
                              .object()
                              .addComponent<Image>();
            meter.type = Image::Type::Filled;
            meter.fillAmount = 0.5f;
        }
        // The menu panel: 40 controls in a column of rows.
        RectTransform& menu = add("Menu", root, {0.5f, 0.5f}, {200, 0}, {900, 1000});
        menu.object().addComponent<Image>().sprite = "rounded";
        auto& grid = menu.object().addComponent<GridLayoutGroup>();
        // Two columns of twenty rows would take 2 × 420 + 16 = 856 by 20 × 44 + 19 × 6 = 994,
        // which fits the 900 × 1000 panel.
        grid.cellSize = {420, 44};
        grid.spacing = {16, 6};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        for (int i = 0; i < 40; ++i) {
            RectTransform& cell = add("Control", menu.object(), {0, 1}, {0, 0}, {420, 44});
            auto& image = cell.object().addComponent<Image>();
            image.sprite = "rounded";
            image.type = Image::Type::Sliced;
            // The remainder cycles through the four kinds, so 40 cells give ten of each,
            // interleaved.
            switch (i % 4) {
                case 0:
                    cell.object().addComponent<Button>();
                    break;
                case 1:
                    cell.object().addComponent<Toggle>();
                    break;
                case 2:
                    cell.object().addComponent<Slider>();
                    break;
                default:
                    cell.object().addComponent<ChoiceList>();
                    break;
            }
            label(cell.object(), "Option " + std::to_string(i), 24);
            ++controls;
        }
        // The first build happens here, outside the timed loops, so neither benchmark measures the
        // initial layout.
        UiSystem::of(scene).buildFrame(1920, 1080);
    }

    // Counts the glyphs in the labels' laid-out lines rather than the characters in their strings.
    int glyphs() const {
        size_t n = 0;
        for (Text* t : texts) n += t->lines().glyphs.size();
        return static_cast<int>(n);
    }
};

// Both benchmarks call this after their loop, so gathering the numbers adds nothing to the
// measured time.
void counters(benchmark::State& state, Screen& s) {
    state.counters["glyphs"] = s.glyphs();
    state.counters["controls"] = s.controls;
    state.counters["drawCalls"] = UiSystem::of(s.scene).stats().batches;
    state.counters["vertices"] = UiSystem::of(s.scene).stats().vertices;
}

void BM_UiFrameUnchanged(benchmark::State& state) {
    std::string error;
    // The fonts must be open before Screen is constructed, because its constructor already builds
    // a frame. On failure the benchmark is reported as skipped with the library's message.
    if (!FontLibrary::open(error)) return state.SkipWithError(error.c_str());
    Screen s;
    UiSystem& ui = UiSystem::of(s.scene);
    // Taken after the constructor's build, so only layouts made inside the loop can change the
    // count.
    uint64_t layouts = ui.stats().layouts;
    for (auto _ : state) {
        const UiDrawList& list = ui.buildFrame(1920, 1080);
        // Keeps the compiler from discarding the vertices as an unused result.
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // A layout during the loop would mean the time is not that of an unchanged frame, so the run
    // is reported as an error instead of a misleading figure.
    if (ui.stats().layouts != layouts) state.SkipWithError("an unchanged frame laid out again");
    counters(state, s);
}
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_UiFrameEveryTextChanged(benchmark::State& state) {
    std::string error;
    if (!FontLibrary::open(error)) return state.SkipWithError(error.c_str());
    Screen s;
    UiSystem& ui = UiSystem::of(s.scene);
    // Two sets of strings of the glyphs the screen shows, so the atlas is warm.
    std::vector<std::string> a, b;
    // std::reverse works on bytes, so the labels have to stay ASCII: a multi-byte UTF-8 character
    // would be torn apart. A label that reads the same backwards would not count as changed.
    for (Text* t : s.texts) {
        a.push_back(t->text);
        std::string other = t->text;
        std::reverse(other.begin(), other.end());
        b.push_back(other);
    }
    bool flip = false;
    for (auto _ : state) {
        // The labels start out with the strings of `a`, so flipping first makes the very first
        // iteration write `b` and change every text.
        flip = !flip;
        // The assignments are inside the timed loop, so their cost is part of the result.
        for (size_t i = 0; i < s.texts.size(); ++i) s.texts[i]->text = flip ? b[i] : a[i];
        const UiDrawList& list = ui.buildFrame(1920, 1080);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    counters(state, s);
}
BENCHMARK(BM_UiFrameEveryTextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
