/*
 * Checks how anchors, pivot, size delta and anchored position turn into rectangles and local
 * positions, without drawing a frame. The fixture builds a root of fixed size with one child
 * panel; its tests write the panel's properties through setters and read the derived values
 * straight back, so settings carry over from one step to the next within a test. The remaining
 * tests build scenes of their own: one combines canvas groups along the parent chain, the other
 * loads a hierarchy from JSON and expects the layout to be in place after wake().
 */
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

using namespace frost;

namespace {

// Compares each axis on its own with a small tolerance, since the derived values go through
// floating-point products of fractions and sizes.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A canvas root of 800 × 600 with one child element.
class RectLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = &scene.createObject("Canvas").addComponent<RectTransform>();
        canvas->setAnchorMin({0, 0});
        canvas->setAnchorMax({1, 1});
        canvas->setSizeDelta({0, 0});
        // The canvas has no parent rectangle to measure against, so its size has to be given here.
        // With anchors from 0 to 1 and no size delta, its rectangle is exactly this size.
        canvas->setRootSize({800, 600});
        Object& o = scene.createObject("Panel", &canvas->object());
        panel = &o.addComponent<RectTransform>();
    }

    // Lower-left and upper-right corners in the parent's space.
    static std::pair<Vec2, Vec2> corners(const RectTransform& rt) {
        // The local position is where the pivot sits, and the rectangle is measured from the
        // pivot, so adding the two gives the corners. The z coordinate is dropped.
        Vec2 at(rt.localPosition());
        RectTransform::Rect r = rt.rect();
        return {at + r.min(), at + r.max()};
    }

    // The scene is a member, so each test gets a fresh one, and it outlives the two raw pointers
    // into it for the whole test.
    Scene scene{"ui"};
    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
};

}  // namespace

// On each axis the size is the parent's size times the anchor span, plus the size delta. The third
// case gives 800 * (0.75 - 0.25) + 0 = 400 across and 600 * 0 + 40 = 40 up. The size is read right
// after the setters, with no layout call in between.
TEST_F(RectLayout, RectSizeFollowsTheAnchorsAndTheParent) {
    EXPECT_EQ(canvas->rect().size, Vec2(800, 600));
    struct Case {
        Vec2 anchorMin, anchorMax, sizeDelta, size;
    };
    for (Case c : {Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {120, 40}, {120, 40}},
                   Case{{0, 0}, {1, 1}, {-20, -10}, {780, 590}},
                   Case{{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 40}, {400, 40}},
                   Case{{0, 1}, {1, 1}, {0, 80}, {800, 80}}}) {
        panel->setAnchorMin(c.anchorMin);
        panel->setAnchorMax(c.anchorMax);
        panel->setSizeDelta(c.sizeDelta);
        expectNear(panel->rect().size, c.size, "size");
    }

    // A child of the panel measures against the panel, not the canvas.
    RectTransform& label =
        scene.createObject("Label", &panel->object()).addComponent<RectTransform>();
    // The panel still has the 800x80 size of the last case above, so half its width and its full
    // height give 400x80.
    label.setAnchorMin({0, 0});
    label.setAnchorMax({0.5f, 1});
    label.setSizeDelta({0, 0});
    expectNear(label.rect().size, {400, 80}, "nested");
}

// The offsets are the two corners measured from their anchors: the minimum is the anchored
// position less pivot * size delta, the maximum is the position plus (1 - pivot) * size delta. In
// the first case that is 10 - 50 = -40 and 20 - 25 = -5, then 60 and 45.
TEST_F(RectLayout, OffsetsAndAnchoredPositionDescribeTheSameRectangle) {
    struct Case {
        Vec2 pivot, anchorMin, anchorMax, anchoredPosition, sizeDelta, offsetMin, offsetMax;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}},
        {{0, 1}, {0, 1}, {0, 1}, {15, -15}, {200, 60}, {15, -75}, {215, -15}},
        {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {20, 10}, {-20, -10}},
    };
    for (const Case& c : cases) {
        panel->setPivot(c.pivot);
        panel->setAnchorMin(c.anchorMin);
        panel->setAnchorMax(c.anchorMax);
        panel->setAnchoredPosition(c.anchoredPosition);
        panel->setSizeDelta(c.sizeDelta);
        expectNear(panel->offsetMin(), c.offsetMin, "offsetMin");
        expectNear(panel->offsetMax(), c.offsetMax, "offsetMax");

        // Writing the offsets back from scratch gives the same position and size.
        panel->setAnchoredPosition({123, -45});
        // Unrelated values go in first, so the checks below can't pass on what was left from
        // before. Writing the first case's offsets then gives a size of 60 - (-40) = 100 by 45 -
        // (-5) = 50 and a position of -40 + 0.5 * 100 = 10 and -5 + 0.5 * 50 = 20.
        panel->setSizeDelta({7, 9});
        panel->setOffsetMin(c.offsetMin);
        panel->setOffsetMax(c.offsetMax);
        expectNear(panel->anchoredPosition(), c.anchoredPosition, "anchoredPosition");
        expectNear(panel->sizeDelta(), c.sizeDelta, "sizeDelta");
    }

    // Moving one offset moves one corner; the other stays where it was.
    panel->setPivot({0.25f, 0.75f});
    auto [lowBefore, highBefore] = corners(*panel);
    // An uneven pivot shows whether each side is weighted correctly. Moving the lower corner by
    // (-30, 12) changes the size by (30, -12), and to hold the upper corner still the anchored
    // position has to shift by (-0.75 * 30, 0.25 * 12) = (-22.5, 3).
    panel->setOffsetMin(panel->offsetMin() + Vec2(-30, 12));
    auto [low, high] = corners(*panel);
    expectNear(low, lowBefore + Vec2(-30, 12), "moved corner");
    expectNear(high, highBefore, "kept corner");
}

TEST_F(RectLayout, ObjectPositionFollowsTheLayoutWhenTheParentResizes) {
    // Pinned to the top-right corner, 10 units in.
    panel->setAnchorMin({1, 1});
    panel->setAnchorMax({1, 1});
    panel->setPivot({1, 1});
    panel->setAnchoredPosition({-10, -10});
    // The depth is set on the object itself, because layout decides only x and y and has to leave
    // z alone. The root's origin is its centre, so the expected x is 800 / 2 - 10 = 390 and y is
    // 600 / 2 - 10 = 290.
    panel->object().setLocalPosition({0, 0, 5});
    panel->applyLayout();
    EXPECT_EQ(panel->object().localPosition(), Vec3(390, 290, 5));

    // Resizing the root must move the child at once, since applyLayout() is not called again: x
    // becomes 1000 / 2 - 10 = 490.
    canvas->setRootSize({1000, 600});
    EXPECT_EQ(panel->object().localPosition(), Vec3(490, 290, 5));

    // Placing by local position keeps the anchors and derives the anchored position.
    panel->setLocalPosition({100, 50, 5});
    // The anchor point is now (500, 300) from the root's centre, so the anchored position is 100 -
    // 500 = -400 and 50 - 300 = -250.
    expectNear(panel->anchoredPosition(), {-400, -250}, "anchoredPosition");
    EXPECT_EQ(panel->object().localPosition(), Vec3(100, 50, 5));
}

TEST(CanvasGroup, AlphaAndSwitchesCombineDownTheHierarchy) {
    Scene scene{"ui"};
    Object& menu = scene.createObject("Menu");
    Object& panel = scene.createObject("Panel", &menu);
    Object& button = scene.createObject("Button", &panel);
    auto& outer = menu.addComponent<CanvasGroup>();
    auto& inner = panel.addComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    outer.interactable = false;
    // Alphas multiply up the parent chain, 0.5 * 0.5 = 0.25, while one group that switches
    // interaction off is enough to switch it off below.
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(button), 0.25f);
    EXPECT_FALSE(CanvasGroup::effectiveInteractable(button));
    EXPECT_TRUE(CanvasGroup::effectiveBlocksRaycasts(button));

    // The walk upwards now ends at the inner group, so the outer one's alpha and switch no longer
    // count.
    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(button), 0.5f);
    EXPECT_TRUE(CanvasGroup::effectiveInteractable(button));

    // A disabled group is skipped together with its ignore flag, so the outer group counts again.
    // The alpha is 0.5 either way; only the interactable check tells this state from the one
    // before.
    inner.setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(button), 0.5f);
    EXPECT_FALSE(CanvasGroup::effectiveInteractable(button));
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(scene.createObject("Loose")), 1.0f);
}

TEST(UiComponents, LoadFromSceneFilesAndLayOutOnWake) {
    registerUiComponents();
    SceneLoader loader(".");
    LoadError error;
    auto built = loader.buildFromText(R"({"objects": [{"name": "Canvas", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, 0], "rootSize": [1920, 1080]}},
            {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}],
        "children": [{"name": "Score", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                 "pivot": [0, 1], "sizeDelta": [300, 60],
                                                 "anchoredPosition": [20, -20]}}]}]}]})",
                                      "Test", "scenes/Test.json", error);
    ASSERT_TRUE(built) << error.message();
    // The layout is expected only after waking. Seen from the centre of the 1920x1080 root, the
    // top-left corner is (-960, 540), and the anchored position (20, -20) moves the score to
    // (-940, 520).
    built->wake();
    Object* score = built->scene->find("Canvas/Score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->localPosition(), Vec3(-940, 520, 0));
    EXPECT_EQ(score->getComponent<RectTransform>()->rect().size, Vec2(300, 60));
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*score), 0.5f);
    EXPECT_FALSE(CanvasGroup::effectiveInteractable(*score));
}
