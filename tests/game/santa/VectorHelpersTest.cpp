/*
 * Checks small vector, colour and UI layout helpers. The layout tests place an element under a
 * canvas root, change its size or corner through a helper and compare its edges before and after,
 * for several pivots and anchors. The last test needs a FrameLoop, because destroyed children
 * leave the scene at the end of a frame.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/santa/VectorHelpers.h"

#include <gtest/gtest.h>

using namespace frost;
using VELKT::VectorHelpers;

namespace {

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A 200 × 100 element on an 800 × 600 canvas root.
class UiLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& canvas = scene.createObject("Canvas").addComponent<RectTransform>();
        canvas.setRootSize({800, 600});
        canvas.setSizeDelta({0, 0});
        canvas.setAnchorMin({0, 0});
        canvas.setAnchorMax({1, 1});
        rect = &scene.createObject("Stick", &canvas.object()).addComponent<RectTransform>();
        rect->setSizeDelta({200, 100});
        rect->setAnchoredPosition({30, -20});
    }

    // Left, right, bottom, top edges in the parent's space.
    Vec4 edges() const {
        Vec2 at(rect->localPosition());
        RectTransform::Rect r = rect->rect();
        return {at.x + r.min().x, at.x + r.max().x, at.y + r.min().y, at.y + r.max().y};
    }

    Scene scene{"ui"};
    RectTransform* rect = nullptr;
};

}  // namespace

// Angles are in degrees and may pass a full turn: 450 acts as 90. (1, 1) turned by 45 keeps its
// length, the root of 2, and lands on the y axis.
TEST(VectorHelpers, RotateTurnsCounterClockwise) {
    struct Case {
        Vec2 v;
        float degrees;
        Vec2 expected;
    };
    for (Case c : {Case{{1, 0}, 90, {0, 1}}, Case{{1, 0}, -90, {0, -1}}, Case{{0, 2}, 90, {-2, 0}},
                   Case{{3, 4}, 180, {-3, -4}}, Case{{1, 1}, 45, {0, std::sqrt(2.0f)}},
                   Case{{1, 0}, 450, {0, 1}}}) {
        expectNear(VectorHelpers::Rotate(c.v, c.degrees), c.expected, "rotate");
    }
    // No turn leaves the vector exactly as it was.
    for (Vec2 v : {Vec2(0.3f, -7.25f), Vec2(-1e-3f, 5e4f), Vec2(0, 0)})
        EXPECT_EQ(VectorHelpers::Rotate(v, 0), v);
}

TEST(VectorHelpers, PlaneConversionsAndAlpha) {
    EXPECT_EQ(VectorHelpers::X0Y({2, 3}), Vec3(2, 0, 3));
    EXPECT_EQ(VectorHelpers::XZ({2, 5, 3}), Vec2(2, 3));
    EXPECT_EQ(VectorHelpers::X0Z({2, 5, 3}), Vec3(2, 0, 3));
    EXPECT_EQ(VectorHelpers::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f),
              Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST_F(UiLayout, SetSizeGrowsAboutThePivot) {
    // Centre pivot: both sides move out by half the growth.
    Vec4 before = edges();
    // The element grows by 60 and 40, so the sides move by 30 and the top and bottom by 20.
    VectorHelpers::SetSize(*rect, {260, 140});
    Vec4 after = edges();
    EXPECT_EQ(rect->rect().size, Vec2(260, 140));
    EXPECT_NEAR(after.x, before.x - 30, 1e-4f);
    EXPECT_NEAR(after.y, before.y + 30, 1e-4f);
    EXPECT_NEAR(after.z, before.z - 20, 1e-4f);
    EXPECT_NEAR(after.w, before.w + 20, 1e-4f);

    // Top-left pivot: the top-left corner stays put while it shrinks.
    rect->setPivot({0, 1});
    // Read again, because a new pivot can shift the element before it is resized.
    before = edges();
    VectorHelpers::SetSize(*rect, {100, 50});
    after = edges();
    EXPECT_EQ(rect->rect().size, Vec2(100, 50));
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.w, before.w, 1e-4f);
    EXPECT_NEAR(after.y, before.x + 100, 1e-4f);
    EXPECT_NEAR(after.z, before.w - 50, 1e-4f);

    // One side at a time keeps the other dimension.
    VectorHelpers::SetWidth(*rect, 320);
    EXPECT_EQ(rect->rect().size, Vec2(320, 50));
    VectorHelpers::SetHeight(*rect, 75);
    EXPECT_EQ(rect->rect().size, Vec2(320, 75));

    // On stretched anchors only the offsets change, so the size still lands.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 0.5f});
    // The anchors span 800 x 300 of the canvas, so the size delta has to become (-300, -180) to
    // reach 500 x 120.
    VectorHelpers::SetSize(*rect, {500, 120});
    EXPECT_EQ(rect->rect().size, Vec2(500, 120));
}

// The pivot has to be offset from the wanted corner by its share of the size. For pivot (0.25,
// 0.8) it goes to x -120 + 50 = -70 and y 75 - 20 = 55.
TEST_F(UiLayout, SetLeftTopPositionPutsTheTopLeftCornerThere) {
    for (Vec2 pivot : {Vec2(0.5f, 0.5f), Vec2(0, 1), Vec2(1, 0), Vec2(0.25f, 0.8f)}) {
        rect->setPivot(pivot);
        // A depth of its own, to show that moving the corner in the plane leaves z alone.
        rect->object().setLocalPosition({rect->localPosition().x, rect->localPosition().y, 3});
        VectorHelpers::SetLeftTopPosition(*rect, {-120, 75});
        Vec4 e = edges();
        EXPECT_NEAR(e.x, -120, 1e-4f) << pivot.x << "," << pivot.y;
        EXPECT_NEAR(e.w, 75, 1e-4f) << pivot.x << "," << pivot.y;
        EXPECT_EQ(rect->object().localPosition().z, 3.0f);
        EXPECT_EQ(rect->rect().size, Vec2(200, 100));
    }
}

// Removal is deferred to the end of the frame, so code running in between still sees the children.
TEST(VectorHelpers, DestroyAllChildrenRemovesThemAtTheEndOfTheFrame) {
    Time::reset();
    Scene scene{"test"};
    FrameLoop loop;
    Object& list = scene.createObject("List");
    Object& keep = scene.createObject("Sibling");
    for (int i = 0; i < 3; ++i) {
        Object& row = scene.createObject("Row", &list);
        scene.createObject("Label", &row);
    }
    size_t total = scene.objectCount();
    VectorHelpers::DestroyAllChildren(list);
    EXPECT_EQ(list.childCount(), 3u);  // still there until the frame ends
    loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(list.childCount(), 0u);
    // Three rows with one label each: six objects go, since a row takes its own child with it.
    EXPECT_EQ(scene.objectCount(), total - 6);
    EXPECT_EQ(scene.find("Sibling"), &keep);

    VectorHelpers::DestroyAllChildren(list);  // nothing left: nothing happens
    loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(scene.find("List"), &list);
}
