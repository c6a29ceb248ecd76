/*
 * Checks the festive light animation, first as a pure function of mode, colour pair and clock,
 * then inside a level. Evaluate turns these three into two colours and one light for the tree, and
 * a table covers each mode at telling moments. The level tests cover the choice of the mode, which
 * depends on whether this is the first level and whether a game has started, and then the tree's
 * light following the chosen mode frame by frame. Choices are random, so the tests fix the seed or
 * leave a single regular mode.
 */
#include "DayNightFixture.h"

#include "game/level/XMASLightAnimation.h"

namespace daynight_test {

// Pure red and pure blue share no channel, so red and blue in a result tell directly how much of
// each colour it holds.
const Color A(1, 0, 0, 1), B(0, 0, 1, 1);
const XMASColors kPair(A, B);

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(FestiveLights, EachModeGivesItsPairAndTreeLight) {
    // Half red and half blue, the tree's light when both colours show equally.
    const Color black = Color::black(), mid = lerp(A, B, 0.5f);
    struct Case {
        XMASBlinkingType type;
        double clock;
        Color a, b, light;
    };
    // The fast pulse has tau equal to the clock and the slow one a quarter of it, so 5.0 gives
    // 1.25. Fast blending doubles the clock: 0.125 gives tau 0.25, where the sine is 1 and k is 1.
    // A mode value outside the enumeration falls back to the static pair.
    const Case cases[] = {
        {XMASBlinkingType::Static, 0.3, A, B, mid},
        {static_cast<XMASBlinkingType>(42), 0.3, A, B, mid},
        // Pulsing: k = 0.5 sin(2 pi tau) + 0.5, everything times k, the order swapped past tau =
        // 0.75 + n.
        {XMASBlinkingType::PulsingFast, 0.25, B, A, mid},  // tau 0.25: full brightness
        {XMASBlinkingType::PulsingFast, 0.5, B * 0.5f, A * 0.5f, mid * 0.5f},
        {XMASBlinkingType::PulsingFast, 1.25, A, B, mid},  // past the dark point at 0.75: swapped
        {XMASBlinkingType::PulsingFast, 2.25, B, A, mid},  // past 1.75: back again
        {XMASBlinkingType::PulsingSlow, 1.0, B, A, mid},   // tau = 0.25
        {XMASBlinkingType::PulsingSlow, 5.0, A, B, mid},   // tau = 1.25
        // Blending: k as above; (lerp(A, B, k), lerp(B, A, k)).
        {XMASBlinkingType::BlendingFast, 0.125, B, A, B},  // tau 0.25: k = 1
        {XMASBlinkingType::BlendingFast, 0.375, A, B, A},  // tau 0.75: k = 0
        {XMASBlinkingType::BlendingSlow, 0.0, mid, mid, mid},
        // Blinking: one colour against black, the light switching between them.
        {XMASBlinkingType::BlinkingFast, 0.1, A, black, A},
        {XMASBlinkingType::BlinkingFast, 0.35, black, B, B},
        {XMASBlinkingType::BlinkingSlow, 0.5, A, black, A},
        {XMASBlinkingType::BlinkingSlow, 1.5, black, B, B},
        // Blink-change: the pair swaps.
        {XMASBlinkingType::BlinkChangeFast, 0.1, A, B, A},
        {XMASBlinkingType::BlinkChangeFast, 0.35, B, A, B},
        {XMASBlinkingType::BlinkChangeSlow, 1.5, B, A, B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.type) << " at " << c.clock);
        XMASLightAnimation::Frame f = XMASLightAnimation::Evaluate(c.type, kPair, c.clock);
        ExpectColor(f.colors.colorA, c.a);
        ExpectColor(f.colors.colorB, c.b);
        ExpectColor(f.treeLight, c.light);
    }
}

TEST(FestiveLights, PulsingSwapsOnlyAtTheDarkPoint) {
    // Around tau = 0.75 + n the pulse is dark and the order flips; nowhere else.
    for (double tau = 0.0; tau < 4.0; tau += 0.01) {
        // Compares two moments 0.01 apart; if the order differs between them, the swap lies in
        // that step.
        XMASLightAnimation::Frame now =
            XMASLightAnimation::Evaluate(XMASBlinkingType::PulsingFast, kPair, tau);
        XMASLightAnimation::Frame next =
            XMASLightAnimation::Evaluate(XMASBlinkingType::PulsingFast, kPair, tau + 0.01);
        // Pulsing scales both colours alike, so whether red or blue leads in the first colour
        // shows the order at any brightness.
        bool firstNow = now.colors.colorA.r >= now.colors.colorA.b;
        bool firstNext = next.colors.colorA.r >= next.colors.colorA.b;
        if (firstNow != firstNext) {
            // The middle of the step, reduced to its place within one cycle: a swap between 1.74
            // and 1.75 gives 0.745.
            double swapAt = std::fmod(tau + 0.005, 1.0);
            EXPECT_NEAR(swapAt, 0.75, 0.01) << "swap near tau " << tau;
            // The light is k times (0.5, 0, 0.5), so red plus blue is k itself, and k must be
            // almost zero at the swap.
            EXPECT_LT(now.treeLight.r + now.treeLight.b, 0.01f) << "the swap happens in the dark";
        }
    }
}

TEST(FestiveLights, PairBlendsTowardsEachOther) {
    // Both colours move a quarter of the way to the other: red becomes (0.75, 0, 0.25) and blue
    // (0.25, 0, 0.75). Building from a finished pair must give the same result.
    XMASColors half(A, B, 0.25f);
    ExpectColor(half.colorA, lerp(A, B, 0.25f));
    ExpectColor(half.colorB, lerp(B, A, 0.25f));
    XMASColors same(kPair, 0.25f);
    EXPECT_EQ(same, half);
}

using FestiveLightsInLevel = DayNightFixture;

TEST_F(FestiveLightsInLevel, FirstLevelPicksARegularModeLaterOnesSometimesAnyMode) {
    // With one regular mode, any other result must come from the choice among all modes.
    tree->regularXmasBlinkingTypes = {XMASBlinkingType::BlendingSlow};
    int others = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        // A seed per round makes the count below the same in every run.
        Random::seed(static_cast<uint64_t>(seed));
        LevelManagementScript::_firstPlay = true;
        tree->SelectXMASLights(true);
        EXPECT_EQ(tree->SelectedXMASBlinking(), XMASBlinkingType::BlendingSlow) << "seed " << seed;
        // Set by hand in each round, since the choice depends on this shared flag.
        LevelManagementScript::_firstPlay = false;
        tree->SelectXMASLights(true);
        if (tree->SelectedXMASBlinking() != XMASBlinkingType::BlendingSlow) ++others;
    }
    // About a quarter of later choices take any of the nine modes.
    EXPECT_GT(others, 5);
    EXPECT_LT(others, 30);
}

TEST_F(FestiveLightsInLevel, TreeLightAnimatesOnTheRealClockBeforeTheGameAndTapsStopOnceItStarts) {
    wake();
    frame();
    EXPECT_EQ(tree->SelectedXMASBlinking(), XMASBlinkingType::BlinkingSlow)
        << "the regular mode of the first level";
    const Light& bulbs = *treeLightObject->getComponent<Light>();
    EXPECT_FLOAT_EQ(bulbs.intensity, LevelManagementScript::XMAS_LIGHT_STRENGTH);
    // BlinkingSlow: red for a second, green for a second, on the real clock while no game goes.
    int redFrames = 0, greenFrames = 0;
    // 240 frames are four seconds, that is two seconds of each colour or 120 frames. The tolerance
    // of 2 is for frames that fall on a change.
    for (int i = 0; i < 240; ++i) {
        frame();
        const XMASColors& now = tree->CurrentXMASColors();
        // The light and the pair are checked together: while red shines, the second colour of the
        // pair must be black, and the other way round.
        if (bulbs.color == Color(1, 0, 0, 1) && now.colorB == Color::black()) ++redFrames;
        if (bulbs.color == Color(0, 1, 0, 1) && now.colorA == Color::black()) ++greenFrames;
    }
    EXPECT_NEAR(redFrames, 120, 2);
    EXPECT_NEAR(greenFrames, 120, 2);

    tree->regularXmasBlinkingTypes = {XMASBlinkingType::PulsingFast};
    tree->SelectXMASLights(false);
    EXPECT_EQ(tree->SelectedXMASBlinking(), XMASBlinkingType::PulsingFast)
        << "a tap before the game re-picks";
    ASSERT_TRUE(tree->StartGame());
    // Static is now the only regular mode and the first-level flag is set, so a new choice would
    // give Static. That PulsingFast stays shows that no choice was made.
    tree->regularXmasBlinkingTypes = {XMASBlinkingType::Static};
    LevelManagementScript::_firstPlay = true;
    tree->SelectXMASLights(false);
    EXPECT_EQ(tree->SelectedXMASBlinking(), XMASBlinkingType::PulsingFast)
        << "a tap during the game does nothing";
}

}  // namespace daynight_test
