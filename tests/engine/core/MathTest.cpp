/*
 * Checks the scalar, vector, rotation, curve, gradient and noise helpers against values that can
 * be worked out by hand. The tests share no state, so they can run in any order. Integer results
 * are compared exactly and float results within a tolerance. Noise has no expected values here; it
 * is swept over a range and checked for bounds, small steps and enough variation.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/math/Perlin.h"

#include <gtest/gtest.h>

using namespace frost;

TEST(Math, RoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour: 0.5 and 2.5 go down to 0 and 2, while 1.5 and 3.5 go up to 2
    // and 4. The last two rows show that off a tie the nearest integer wins.
    for (Case c : {Case{0.5f, 0},
                   {1.5f, 2},
                   {2.5f, 2},
                   {3.5f, 4},
                   {-0.5f, 0},
                   {-1.5f, -2},
                   {-2.5f, -2},
                   {2.4f, 2},
                   {2.6f, 3}}) {
        EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
    }
    EXPECT_EQ(roundToInt64(12345.5), 12346);
    EXPECT_EQ(roundToInt64(12344.5), 12344);
}

TEST(Math, LerpsClampAndMoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    // An empty range has no slope to invert, so the answer is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // The target is 5 away, so a step of 1 lands near (0.6, 0.8, 0): the step limits the length,
    // not each axis.
    Vec3 v = moveTowards(Vec3(0), Vec3(3, 4, 0), 1.0f);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-6f);
    // The short way from 350 to 10 crosses 360, which gives +20 and not -340.
    EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(clamp01(2.0f), 1.0f);
}

TEST(Math, RotationsFollowTheGameAxes) {
    Quat q = lookRotation(Vec3(1, 0, 0));
    EXPECT_NEAR((q * kForward).x, 1.0f, 1e-5f);
    EXPECT_NEAR(eulerAngles(q).y, 90.0f, 1e-3f);
    Vec3 e = eulerAngles(euler(30, 45, 0));
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 45.0f, 1e-3f);
    EXPECT_NEAR(signedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
    Vec3 half = slerp(kForward, kRight, 0.5f);
    // Halfway along a 90 degree arc x is sin 45, about 0.707; a straight lerp would give 0.5.
    EXPECT_NEAR(half.x, std::sqrt(0.5f), 1e-5f);
}

TEST(Math, CurvesGradientsAndNoise) {
    AnimationCurve c = AnimationCurve::linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(c.evaluate(1), 2);
    // Outside its keys at 0 and 2 the curve holds the end values instead of extending the line.
    EXPECT_FLOAT_EQ(c.evaluate(-5), 0);
    EXPECT_FLOAT_EQ(c.evaluate(9), 4);
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1), 0);

    Gradient g = Gradient::between(Color(0, 0, 0, 0), Color(1, 1, 1, 1));
    Color mid = g.evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);

    float a = perlinNoise(0.3f, 0.7f), b = perlinNoise(0.3f, 0.7f);
    EXPECT_EQ(a, b);
    for (float x = -10; x < 10; x += 0.37f) {
        float n = perlinNoise(x, x * 0.5f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
    }
    EXPECT_NE(perlinNoise(0.1f, 0.2f), perlinNoise(5.3f, 1.2f));

    // One-axis noise: in range, continuous, and not constant.
    float lo = 1, hi = 0;
    for (float x = -50; x < 50; x += 0.01f) {
        float n = perlinNoise(x);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        // A jump at a cell border would break this bound, which allows a slope of about 10.
        ASSERT_LT(std::fabs(perlinNoise(x + 0.001f) - n), 0.01f) << x;
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_GT(hi - lo, 0.5f);

    // The three-channel form: channels continuous and different from each other.
    int differing = 0;
    for (float x = 0; x < 20; x += 0.05f) {
        float a[3], b[3];
        perlinNoise3(x, a);
        perlinNoise3(x + 0.001f, b);
        for (int c = 0; c < 3; ++c) {
            ASSERT_GE(a[c], 0.0f);
            ASSERT_LE(a[c], 1.0f);
            ASSERT_LT(std::fabs(a[c] - b[c]), 0.01f);
        }
        // Of about 400 samples, more than 100 must have channels 0 and 1, and also 1 and 2,
        // clearly apart.
        differing += std::fabs(a[0] - a[1]) > 0.05f && std::fabs(a[1] - a[2]) > 0.05f;
    }
    EXPECT_GT(differing, 100);
}
