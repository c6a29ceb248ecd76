/*
 * Injects device events, runs frames and checks which calls the actions make, in which phase and
 * with what value. The rig's frame() takes the events of one frame, and callsOf() gives the
 * recorded calls of one action in order. An action is performed when its value leaves zero or
 * changes, and cancelled when it returns to zero; most tests here follow that cycle through one
 * device or through scripted values. Some tests add their own handlers, whose subscriptions must
 * be kept alive for as long as calls are expected.
 */
#include "InputTestRig.h"

#include <glm/gtx/norm.hpp>

namespace frost::testing {
namespace {

using Phase = InputPhase;

class Actions : public InputTestRig {};

// One row of the table below: the events that bring an action in and out again, and the value
// expected between them.
struct DeviceCase {
    const char* name;
    std::vector<InputEvent> setup;  // devices that must be there first
    std::vector<InputEvent> press;
    std::vector<InputEvent> release;
    const char* action;
    Vec3 performedValue;
};

// Each device through the shipped bindings: performed with the value on the
// way in, cancelled on the way out.
TEST_F(Actions, DevicesPerformAndCancelThroughTheShippedBindings) {
    // Two keys at right angles would give (1, 1); scaled to unit length, each part is sqrt(0.5),
    // about 0.707.
    const float half = std::sqrt(0.5f);
    const DeviceCase cases[] = {
        {"key w",
         {},
         {InputEvent::keyDown(Key::W)},
         {InputEvent::keyUp(Key::W)},
         "Move",
         {0, 1, 0}},
        {"arrow left",
         {},
         {InputEvent::keyDown(Key::Left)},
         {InputEvent::keyUp(Key::Left)},
         "Move",
         {-1, 0, 0}},
        {"keys w+d, diagonal at unit length",
         {},
         {InputEvent::keyDown(Key::W), InputEvent::keyDown(Key::D)},
         {InputEvent::keyUp(Key::W), InputEvent::keyUp(Key::D)},
         "Move",
         {half, half, 0}},
        {"left mouse button",
         {},
         {InputEvent::mouseDown(MouseButton::Left)},
         {InputEvent::mouseUp(MouseButton::Left)},
         "PointMove",
         {1, 0, 0}},
        {"right mouse button",
         {},
         {InputEvent::mouseDown(MouseButton::Right)},
         {InputEvent::mouseUp(MouseButton::Right)},
         "PointAttack",
         {1, 0, 0}},
        {"stick half tilted up",
         {InputEvent::gamepadConnected(7)},
         {InputEvent::gamepadAxisMoved(7, GamepadAxis::LeftY, 0.5f)},
         {InputEvent::gamepadAxisMoved(7, GamepadAxis::LeftY, 0.0f)},
         "Move",
         {0, 0.5f, 0}},
        {"right stick pushed fully right",
         {InputEvent::gamepadConnected(7)},
         {InputEvent::gamepadAxisMoved(7, GamepadAxis::RightX, 1.0f)},
         {InputEvent::gamepadAxisMoved(7, GamepadAxis::RightX, 0.0f)},
         "WindDirection2D",
         {1, 0, 0}},
        {"right shoulder",
         {InputEvent::gamepadConnected(7)},
         {InputEvent::gamepadDown(7, GamepadButton::RightShoulder)},
         {InputEvent::gamepadUp(7, GamepadButton::RightShoulder)},
         "SwapWeapon",
         {1, 0, 0}},
        {"left shoulder",
         {InputEvent::gamepadConnected(7)},
         {InputEvent::gamepadDown(7, GamepadButton::LeftShoulder)},
         {InputEvent::gamepadUp(7, GamepadButton::LeftShoulder)},
         "SwapWeapon",
         {-1, 0, 0}},
        {"start button",
         {InputEvent::gamepadConnected(7)},
         {InputEvent::gamepadDown(7, GamepadButton::Start)},
         {InputEvent::gamepadUp(7, GamepadButton::Start)},
         "Pause",
         {1, 0, 0}},
        {"android back",
         {},
         {InputEvent::keyDown(Key::Back)},
         {InputEvent::keyUp(Key::Back)},
         "Cancel",
         {1, 0, 0}},
        {"accelerometer tilted",
         {InputEvent::accelerometer(true)},
         {InputEvent::acceleration({0.25f, -0.5f, -0.75f})},
         {InputEvent::acceleration({0, 0, 0})},
         "WindDirection3D",
         {0.25f, -0.5f, -0.75f}},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole table, so each row clears the input, the log
        // and the subscriptions and then runs SetUp() again. Otherwise a key or a call from one
        // row would show up in the next.
        input.reset();
        calls.clear();
        subscriptions.clear();
        SetUp();
        // Comes after the reset, since readings are dropped while the accelerometer is off.
        input.setAccelerometerEnabled(true);
        for (const InputEvent& e : c.setup) input.inject(e);
        // A frame of its own lets the devices arrive before any of their buttons or axes are used.
        frame({});
        for (const InputEvent& e : c.press) input.inject(e);
        frame({});
        auto after = callsOf(c.action);
        // An assert, because back() on an empty list is undefined. Only the last call is looked
        // at: a row with two keys may report the first key alone before the settled value.
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back().phase, Phase::Performed);
        EXPECT_NEAR(after.back().value.x, c.performedValue.x, 1e-5f);
        EXPECT_NEAR(after.back().value.y, c.performedValue.y, 1e-5f);
        EXPECT_NEAR(after.back().value.z, c.performedValue.z, 1e-5f);
        for (const InputEvent& e : c.release) input.inject(e);
        frame({});
        after = callsOf(c.action);
        EXPECT_EQ(after.back().phase, Phase::Cancelled);
        // The cancelling call carries zero, not the value that was held.
        EXPECT_EQ(after.back().value, Vec3(0));
    }
}

TEST_F(Actions, TouchAndMousePositionsArePassedThroughToPoint) {
    frame({InputEvent::mouseMove({100, 50})});
    frame({InputEvent::touchDown(3, {400, 300})});
    frame({InputEvent::touchMove(3, {420, 310})});
    auto point = callsOf("Point");
    // One call per frame: each new position counts as a change of value, so Point is performed
    // again without being cancelled in between.
    ASSERT_EQ(point.size(), 3u);
    EXPECT_EQ(Vec2(point[0].value), Vec2(100, 50));
    EXPECT_EQ(Vec2(point[1].value), Vec2(400, 300));  // the touch, which changed last, wins
    EXPECT_EQ(Vec2(point[2].value), Vec2(420, 310));
    for (const Call& c : point) EXPECT_EQ(c.phase, Phase::Performed);
}

// A lifted touch keeps its last position readable; the mouse moving after it
// must still steer the pointer, however near the corner it is.
TEST_F(Actions, PointFollowsTheBindingThatChangedLast) {
    frame({InputEvent::mouseMove({100, 50})});
    frame({InputEvent::touchDown(3, {400, 300})});
    frame({InputEvent::touchUp(3, {400, 300})});
    frame({InputEvent::mouseMove({120, 60})});
    // The touch at (400, 300) is the larger value but has not changed since it lifted, so the
    // mouse wins.
    EXPECT_EQ(input.findAction("Point")->readValue<Vec2>(), Vec2(120, 60));
    frame({InputEvent::mouseMove({10, 5})});
    // Closer still to the origin, (10, 5) would lose to the old touch if size decided, as it does
    // for Move.
    EXPECT_EQ(input.findAction("Point")->readValue<Vec2>(), Vec2(10, 5));
    frame({InputEvent::touchDown(4, {300, 200})});
    EXPECT_EQ(input.findAction("Point")->readValue<Vec2>(), Vec2(300, 200))
        << "a new touch takes over again";
    auto point = callsOf("Point");
    ASSERT_FALSE(point.empty());
    EXPECT_EQ(Vec2(point.back().value), Vec2(300, 200));
}

TEST_F(Actions, StickDeadZoneKeepsRestingNoiseOutAndFullTiltAtOne) {
    frame({InputEvent::gamepadConnected(1),
           InputEvent::gamepadAxisMoved(1, GamepadAxis::LeftX, 0.1f)});
    // A tilt of 0.1 lies inside the dead zone and makes no call at all, not even one with a small
    // value.
    EXPECT_TRUE(callsOf("Move").empty());
    frame({InputEvent::gamepadAxisMoved(1, GamepadAxis::LeftX, 0.95f)});
    ASSERT_EQ(callsOf("Move").size(), 1u);
    // The range also ends early: 0.95 already reads as full tilt, so a stick that cannot quite
    // reach its edge still gives 1.
    EXPECT_FLOAT_EQ(callsOf("Move")[0].value.x, 1.0f);
    // A pad that goes away takes its stick with it.
    frame({InputEvent::gamepadDisconnected(1)});
    // No axis event brought the stick back to zero; the disconnect alone has to end the movement.
    EXPECT_EQ(callsOf("Move").back().phase, Phase::Cancelled);
    EXPECT_FALSE(input.gamepadConnected());
}

TEST_F(Actions, AStickOnAPadThatNeverConnectedIsIgnored) {
    // Axis events count only after gamepadConnected for the same id.
    frame({InputEvent::gamepadAxisMoved(9, GamepadAxis::LeftX, 1.0f)});
    EXPECT_TRUE(callsOf("Move").empty());
}

TEST_F(Actions, WheelNotchSwapsOnceAndEndsWithTheFrame) {
    frame({InputEvent::mouseWheel({0, 1})});
    auto swap = callsOf("SwapWeapon");
    ASSERT_EQ(swap.size(), 1u);
    EXPECT_EQ(swap[0].phase, Phase::Performed);
    EXPECT_FLOAT_EQ(swap[0].value.x, 1.0f);
    // The wheel has no release event. Its value lasts for one frame, and the empty frame that
    // follows returns it to zero and cancels the action.
    frame({});
    swap = callsOf("SwapWeapon");
    ASSERT_EQ(swap.size(), 2u);
    EXPECT_EQ(swap[1].phase, Phase::Cancelled);
    // Two notches down in one frame are two swaps.
    frame({InputEvent::mouseWheel({0, -1}), InputEvent::mouseWheel({0, -1})});
    swap = callsOf("SwapWeapon");
    // Two calls came before and two come now, with no cancel between the notches because the frame
    // has not ended.
    ASSERT_EQ(swap.size(), 4u);
    EXPECT_FLOAT_EQ(swap[2].value.x, -1.0f);
    // Notches add up within the frame, so the second call carries -2. A handler that wants one
    // swap per call should use the sign, not the size.
    EXPECT_FLOAT_EQ(swap[3].value.x, -2.0f);
}

// The weapon selectors act on release: cancelled exactly once, when the key comes up.
TEST_F(Actions, EachWeaponSelectorIsCancelledOnceOnRelease) {
    const std::pair<Key, const char*> selectors[] = {
        {Key::Digit1, "SwapToPistol"},     {Key::Digit2, "SwapToShotGun"},
        {Key::Digit3, "SwapToMachineGun"}, {Key::Digit4, "SwapToSniper"},
        {Key::Digit5, "SwapToFlare"},      {Key::Digit6, "SwapToBubbles"},
    };
    for (auto [key, name] : selectors) {
        SCOPED_TRACE(name);
        std::vector<std::string> released;
        // The subscription lasts for one pass of the loop, so the handler goes away together with
        // the list it writes to.
        InputSubscription s = input.findAction(name)->onCancelled(
            [&](const InputContext& ctx) { released.push_back(ctx.action.name()); });
        frame({InputEvent::keyDown(key)});
        EXPECT_TRUE(released.empty());
        // Holding the key through another frame must not count as a release.
        frame({});
        EXPECT_TRUE(released.empty());
        frame({InputEvent::keyUp(key)});
        EXPECT_EQ(released, std::vector<std::string>{name});
        // The action has already ended, so an idle frame must not cancel it a second time.
        frame({});
        EXPECT_EQ(released.size(), 1u);
    }
    // No selector fires for another one's key.
    for (const Call& c : calls) EXPECT_NE(c.action, "Move");
}

TEST_F(Actions, PauseIsPerformedOncePerPressSoItToggles) {
    bool paused = false;
    // The handler flips a flag, so an extra call during one press would show as the wrong state.
    InputSubscription s =
        input.findAction("Pause")->onPerformed([&](const InputContext&) { paused = !paused; });
    frame({InputEvent::keyDown(Key::Escape)});
    EXPECT_TRUE(paused);
    // Held across frames, and a second down from another binding, is still one press.
    frame({});
    // Escape already holds the action, so Start adds no new press.
    frame({InputEvent::gamepadConnected(2), InputEvent::gamepadDown(2, GamepadButton::Start)});
    EXPECT_TRUE(paused);
    // With both bindings let go the action ends, and only then can the next Escape count as a new
    // press.
    frame({InputEvent::keyUp(Key::Escape), InputEvent::gamepadUp(2, GamepadButton::Start)});
    EXPECT_TRUE(paused);
    frame({InputEvent::keyDown(Key::Escape)});
    EXPECT_FALSE(paused);
    // Down and up inside one frame still count as a press.
    frame({InputEvent::keyUp(Key::Escape)});
    frame({InputEvent::keyDown(Key::Escape), InputEvent::keyUp(Key::Escape)});
    EXPECT_TRUE(paused);
    auto pause = callsOf("Pause");
    // Three presses, each performed and cancelled: the first held by Escape and Start together,
    // the second by Escape, the third within a single frame. Even entries are therefore the
    // presses and odd ones the releases.
    ASSERT_EQ(pause.size(), 6u);
    for (size_t i = 0; i < pause.size(); ++i)
        EXPECT_EQ(pause[i].phase, i % 2 == 0 ? Phase::Performed : Phase::Cancelled);
}

TEST_F(Actions, ScriptedValuesGoThroughTheSamePhases) {
    frame({InputEvent::actionValue("Move", Vec2(0.5f, 0))});
    frame({InputEvent::actionValue("Move", Vec2(0.5f, 0))});  // unchanged: no second call
    frame({InputEvent::actionValue("Move", Vec2(0))});
    // Both values arrive in one frame and still make two calls, so a scripted press is not lost
    // when its release follows at once.
    frame({InputEvent::actionValue("Pause", 1.0f), InputEvent::actionValue("Pause", 0.0f)});
    auto move = callsOf("Move");
    // Three values were sent, but the repeated one made no call.
    ASSERT_EQ(move.size(), 2u);
    EXPECT_EQ(move[0].phase, Phase::Performed);
    EXPECT_EQ(Vec2(move[0].value), Vec2(0.5f, 0));
    EXPECT_EQ(move[1].phase, Phase::Cancelled);
    auto pause = callsOf("Pause");
    ASSERT_EQ(pause.size(), 2u);
    EXPECT_EQ(pause[0].phase, Phase::Performed);
    EXPECT_EQ(pause[1].phase, Phase::Cancelled);
}

TEST_F(Actions, ScriptedValueAndDeviceCombineByLargerActuation) {
    frame({InputEvent::actionValue("Move", Vec2(0.3f, 0))});
    frame({InputEvent::keyDown(Key::S)});
    // The key's value has length 1 against 0.3, so it replaces the scripted one completely; the
    // two are not added to (0.3, -1).
    EXPECT_EQ(input.findAction("Move")->readValue<Vec2>(), Vec2(0, -1));
    frame({InputEvent::keyUp(Key::S)});
    // The scripted value was never withdrawn, so it takes effect again once the key is up.
    EXPECT_EQ(input.findAction("Move")->readValue<Vec2>(), Vec2(0.3f, 0));
}

TEST_F(Actions, ContextReadsTheValueAsTheHandlerAsks) {
    Vec2 moved{0};
    float swap = 0;
    bool attack = false;
    // The subscriptions need names: a temporary would end at once and take its handler with it.
    InputSubscription a = input.findAction("Move")->onPerformed(
        [&](const InputContext& c) { moved = c.readValue<Vec2>(); });
    InputSubscription b = input.findAction("SwapWeapon")->onPerformed([&](const InputContext& c) {
        swap = c.readValue<float>();
    });
    InputSubscription d =
        input.findAction("PointAttack")->onPerformedOrCancelled([&](const InputContext& c) {
            // A single handler serves both phases, so the flag follows the button down and up.
            attack = !c.cancelled();
        });
    // Three actions change in one frame, and each handler reads its own value in the type it asks
    // for.
    frame({InputEvent::keyDown(Key::D), InputEvent::mouseWheel({0, -1}),
           InputEvent::mouseDown(MouseButton::Right)});
    EXPECT_EQ(moved, Vec2(1, 0));
    EXPECT_EQ(swap, -1.0f);
    EXPECT_TRUE(attack);
    frame({InputEvent::mouseUp(MouseButton::Right)});
    EXPECT_FALSE(attack);
}

TEST_F(Actions, AHandlerGoneWithItsSubscriptionIsNotCalled) {
    int count = 0;
    {
        // Ends with the block, so the later click must not reach this handler.
        InputSubscription s =
            input.findAction("PointMove")->onPerformed([&](const InputContext&) { ++count; });
        frame({InputEvent::mouseDown(MouseButton::Left)});
        frame({InputEvent::mouseUp(MouseButton::Left)});
    }
    // A handler that unsubscribes another one while being called.
    InputSubscription second;
    InputSubscription first = input.findAction("PointMove")->onPerformed([&](const InputContext&) {
        ++count;
        second.reset();
    });
    // Subscribed after the first, so its turn comes when the first handler has already removed it.
    // Adding 100 makes a wrong call easy to see.
    second = input.findAction("PointMove")->onPerformed([&](const InputContext&) { count += 100; });
    frame({InputEvent::mouseDown(MouseButton::Left)});
    // One call in the block above and one from the first handler make 2. If the removed handler
    // still ran, the count would be 102.
    EXPECT_EQ(count, 2);
}

TEST_F(Actions, AccelerometerReadsOnlyWhileEnabled) {
    frame({InputEvent::accelerometer(true), InputEvent::acceleration({0.5f, 0, -0.5f})});
    // The device is present and sent a reading, but while disabled it neither makes a call nor
    // stores the value.
    EXPECT_TRUE(callsOf("WindDirection3D").empty());
    EXPECT_EQ(input.accelerometer().acceleration, Vec3(0));
    input.setAccelerometerEnabled(true);
    frame({InputEvent::acceleration({0.5f, 0, -0.5f})});
    EXPECT_EQ(input.accelerometer().acceleration, Vec3(0.5f, 0, -0.5f));
    ASSERT_EQ(callsOf("WindDirection3D").size(), 1u);
    input.setAccelerometerEnabled(false);
    // Turning the sensor off clears its value, and the next frame reports that as a cancel, so no
    // wind is left standing.
    frame({});
    EXPECT_EQ(callsOf("WindDirection3D").back().phase, Phase::Cancelled);
}

TEST_F(Actions, PrimaryTouchIsTheFirstFingerUntilItLifts) {
    frame({InputEvent::touchDown(1, {10, 10}), InputEvent::touchDown(2, {500, 500})});
    EXPECT_TRUE(input.touchscreenPresent());
    EXPECT_TRUE(input.devices().touchActive());
    // Both fingers arrive in one frame, and the one injected first becomes the primary touch.
    EXPECT_EQ(*input.primaryTouch().position, Vec2(10, 10));
    // The second finger moves first here, which must not make it the primary one.
    frame({InputEvent::touchMove(2, {600, 600}), InputEvent::touchMove(1, {20, 30})});
    EXPECT_EQ(*input.primaryTouch().position, Vec2(20, 30));
    frame({InputEvent::touchUp(1, {25, 35})});
    // Finger 2 is still down, yet no touch counts as active, because only the primary finger is
    // followed.
    EXPECT_FALSE(input.devices().touchActive());
    EXPECT_EQ(*input.primaryTouch().position, Vec2(25, 35));  // the last position stays readable
    // The second finger does not take over; the next new one does.
    frame({InputEvent::touchMove(2, {700, 700}), InputEvent::touchDown(3, {40, 40})});
    // Finger 2 moved earlier in the same frame but had its chance only at its own touch down; the
    // new finger 3 becomes primary.
    EXPECT_EQ(input.primaryTouch().finger, 3);
    EXPECT_EQ(*input.primaryTouch().position, Vec2(40, 40));
}

TEST_F(Actions, EventsInjectedByACallbackWaitForTheNextFrame) {
    InputSubscription s = input.findAction("PointMove")->onPerformed([&](const InputContext&) {
        // Injecting from a handler only adds to the queue. The running frame does not pick the
        // event up, so handlers never see input change halfway through a frame because of one
        // another.
        input.inject(InputEvent::keyDown(Key::Escape));
    });
    frame({InputEvent::mouseDown(MouseButton::Left)});
    EXPECT_TRUE(callsOf("Pause").empty());
    // The Escape event is still queued after the frame; the empty frame below delivers it.
    EXPECT_EQ(input.pendingEvents(), 1u);
    frame({});
    EXPECT_EQ(callsOf("Pause").size(), 1u);
}

}  // namespace
}  // namespace frost::testing
