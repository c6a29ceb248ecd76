/*
 * Feeds the gesture interpreter one frame of touch state at a time and checks the decisions it
 * returns: movement and stick for swipes, picking and selection for taps. The interpreter
 * remembers where and when the current touch began, so a gesture must be fed in order, from the
 * first touch to the lift, and a new interpreter is used for each scenario. The wind and movement
 * conversions are static and keep no state. Optional results matter throughout: an empty one means
 * "nothing to do", which is different from a zero vector.
 */
#include "engine/input/GestureInterpreter.h"

#include <gtest/gtest.h>

namespace frost {
namespace {

using Frame = GestureInterpreter::Frame;

Frame touching(Vec2 p, double t, Vec2 screen, bool swipe) {
    return {true, p, t, screen, swipe};
}
// A lifted frame carries no useful position, so whatever is reported on release must come from
// earlier frames.
Frame lifted(double t, Vec2 screen, bool swipe) {
    return {false, {}, t, screen, swipe};
}

struct SwipeCase {
    Vec2 screen;
    Vec2 offset;
    bool isSwipe;
};

// 5 % of the smaller side: 54 px on 1920 x 1080 whichever way the screen is held.
TEST(Gestures, ASwipeMustBeLongerThanTheSwipeFractionOfTheSmallerSide) {
    // The limit itself is excluded: 54 px is no swipe, 55 px is. Distance is measured along the
    // diagonal, so (-39, 39), about 55.2 px long, counts, and (-38, 38), about 53.7 px, does not.
    const SwipeCase cases[] = {
        {{1920, 1080}, {53, 0}, false},   {{1920, 1080}, {54, 0}, false},
        {{1920, 1080}, {55, 0}, true},    {{1080, 1920}, {0, -53}, false},
        {{1080, 1920}, {0, -55}, true},   {{1080, 1920}, {-39, 39}, true},
        {{1080, 1920}, {-38, 38}, false},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " offset "
                                        << c.offset.x << "," << c.offset.y);
        GestureInterpreter g;
        Vec2 start(500, 500);
        g.update(touching(start, 1.0, c.screen, true));
        // The second touch is the one that decides, as the first only sets the start of the swipe.
        auto d = g.update(touching(start + c.offset, 1.1, c.screen, true));
        ASSERT_TRUE(d.movement);
        if (c.isSwipe) {
            // A swipe gives a direction only: the result has length 1 however far the finger went,
            // and the dot product of 1 shows that it points along the offset.
            EXPECT_NEAR(glm::length(*d.movement), 1.0f, 1e-6f);
            EXPECT_NEAR(glm::dot(*d.movement, glm::normalize(c.offset)), 1.0f, 1e-6f);
        } else {
            // Below the limit movement is present but zero, so in swipe mode a resting finger
            // still says "stand still".
            EXPECT_EQ(*d.movement, Vec2(0));
        }
        ASSERT_TRUE(d.swipeStick);
        EXPECT_EQ(d.swipeStick->origin, start);
        // Despite its name, this field holds the current finger position, not the distance from
        // the origin.
        EXPECT_EQ(d.swipeStick->offset, start + c.offset);
    }
}

TEST(Gestures, LiftingTheFingerAfterASwipeStopsAtOnce) {
    GestureInterpreter g;
    Vec2 screen(1280, 720);
    g.update(touching({100, 100}, 0, screen, true));
    g.update(touching({300, 100}, 0.5, screen, true));
    auto d = g.update(lifted(0.6, screen, true));
    EXPECT_FALSE(d.touching);
    ASSERT_TRUE(d.movement);
    // The lift gives an explicit zero once, to end the movement the swipe began. The next lifted
    // frame gives no movement at all.
    EXPECT_EQ(*d.movement, Vec2(0));
    EXPECT_FALSE(d.swipeStick);
    EXPECT_FALSE(d.tapSelect);  // held 0.6 s: no tap
    // Without a touch that started, direct movement (keys, stick) is left alone.
    EXPECT_FALSE(g.update(lifted(0.7, screen, true)).movement);
}

struct TapCase {
    double heldSeconds;
    bool swipeMode;
    bool selects;
};

TEST(Gestures, ATouchLiftedWithinTheTapTimeSelectsWhereItLastWas) {
    // The limit of 0.25 s is excluded: 0.2499 s selects, 0.25 s does not. The last two rows show
    // that the same limit holds in swipe mode.
    const TapCase cases[] = {
        {0.0, false, true},  {0.2, false, true}, {0.2499, false, true}, {0.25, false, false},
        {0.3, false, false}, {0.2, true, true},  {0.3, true, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldSeconds << " s, swipe mode " << c.swipeMode);
        GestureInterpreter g;
        Vec2 screen(1920, 1080);
        auto first = g.update(touching({200, 200}, 10.0, screen, c.swipeMode));
        EXPECT_TRUE(first.hideCursor);
        EXPECT_EQ(first.pick.has_value(), !c.swipeMode);  // tap mode picks under the finger
        // This moves the finger about 11 px, well under the 54 px swipe limit, so that the
        // selection can be told apart from the start point.
        g.update(touching({210, 205}, 10.0 + c.heldSeconds, screen, c.swipeMode));
        auto d = g.update(lifted(10.0 + c.heldSeconds, screen, c.swipeMode));
        EXPECT_EQ(d.tapSelect.has_value(), c.selects);
        if (d.tapSelect) {
            EXPECT_EQ(*d.tapSelect, Vec2(210, 205));
        }
        // The lift also forgets the touch, so the next one starts fresh.
        EXPECT_FALSE(g.touchPosition());
        EXPECT_FALSE(g.touchStartPosition());
    }
}

TEST(Gestures, TapModeKeepsPickingUnderTheHeldFinger) {
    GestureInterpreter g;
    Vec2 screen(1920, 1080);
    for (int i = 0; i < 3; ++i) {
        auto d = g.update(touching({100.0f + 10 * i, 100}, 0.1 * i, screen, false));
        ASSERT_TRUE(d.pick);
        EXPECT_EQ(*d.pick, Vec2(100.0f + 10 * i, 100));
        EXPECT_FALSE(d.movement);
        EXPECT_FALSE(d.swipeStick);
    }
    // The pick follows the finger, while the start position and time stay those of the first
    // frame.
    EXPECT_EQ(*g.touchStartPosition(), Vec2(100, 100));
    EXPECT_DOUBLE_EQ(g.touchStartTime(), 0.0);
}

struct TiltCase {
    const char* pose;
    Vec3 acceleration;
    // Empty when the pose should give no wind.
    std::optional<Vec2> wind;
};

// The wind takes (x, -z) of the reading: held upright in front of the player
// there is no wind; tipping the top back (towards lying face up) blows forward.
TEST(Gestures, TiltGivesWindFromXAndMinusZ) {
    const TiltCase cases[] = {
        {"upright in front of the player", {0, -1, 0}, std::nullopt},
        {"lying face up", {0, 0, -1}, Vec2(0, 1)},
        {"rolled right", {0.3f, -0.95f, 0}, Vec2(0.3f, 0)},
        {"tipped forward, face a little down", {0, -0.9f, 0.4f}, Vec2(0, -0.4f)},
        {"noise below the zero test", {4e-6f, -1, 4e-6f}, std::nullopt},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.pose);
        auto wind = GestureInterpreter::tiltWind(c.acceleration);
        // Both must agree on having a value before either is dereferenced below.
        ASSERT_EQ(wind.has_value(), c.wind.has_value());
        if (wind) {
            EXPECT_EQ(*wind, *c.wind);
        }
    }
}

TEST(Gestures, WindAndMovementFromActionValues) {
    // Zero input gives an empty result rather than a zero vector.
    EXPECT_FALSE(GestureInterpreter::wind2D({0, 0}));
    EXPECT_EQ(*GestureInterpreter::wind2D({0.5f, 0}), Vec2(0.5f, 0));
    EXPECT_FALSE(GestureInterpreter::wind3D({0, 1, 0}));  // only x and z count
    EXPECT_EQ(*GestureInterpreter::wind3D({0.2f, 1, -0.3f}), Vec2(0.2f, -0.3f));
    // Clamping only shortens: half tilt keeps its strength, while (1, 1), about 1.41 long, comes
    // back to length 1.
    EXPECT_EQ(GestureInterpreter::clampMovement({0.5f, 0}), Vec2(0.5f, 0));
    EXPECT_NEAR(glm::length(GestureInterpreter::clampMovement({1, 1})), 1.0f, 1e-6f);
}

TEST(Gestures, CursorShowsForFiveSecondsAfterThePointerMovedUnlessAMenuIsBusy) {
    GestureInterpreter g;
    // The arguments are the time now, the time of the last pointer move and the busy flag. After
    // 4.9 s the cursor still shows, at exactly 5 s it is gone, and a busy menu hides it after only
    // 1 s.
    EXPECT_TRUE(g.cursorVisible(14.9, 10.0, false));
    EXPECT_FALSE(g.cursorVisible(15.0, 10.0, false));
    EXPECT_FALSE(g.cursorVisible(11.0, 10.0, true));
}

}  // namespace
}  // namespace frost
