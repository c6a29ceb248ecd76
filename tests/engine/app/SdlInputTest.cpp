/*
 * Feeds SDL events through SdlInput into an InputSystem and checks the actions and devices that
 * result. send hands over one event made by the test, while pump drains SDL's own queue, which the
 * virtual pad needs. Both finish with an input update at a later time, and the tests read actions
 * only after that.
 */
#include "engine/app/SdlInput.h"
#include "engine/core/ContentReader.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace frost {
namespace {

// SDL with its game-controller and event subsystems (no video), and the
// shipped bindings behind the translator.
class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0)
            << SDL_GetError();
        std::string error;
        ASSERT_TRUE(input.loadBindings(
            frost::ContentReader::path("config/input-bindings.json").string(), error))
            << error;
        translator = std::make_unique<SdlInput>(input);
    }
    void TearDown() override {
        // The translator may still hold open game controllers, so it goes before the SDL subsystem
        // they belong to is shut down.
        translator.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    // What SDL has queued, through the translator, then one input frame.
    void pump() {
        // Polls the pads first, so that their changes are in the queue before the loop below
        // empties it.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator->handle(e, surface);
        translator->sync();
        // The assignment moves the clock on and passes the new time, so each update is a sixtieth
        // of a second after the last.
        input.update(time += 1.0 / 60);
    }
    void send(const SDL_Event& e) {
        translator->handle(e, surface);
        input.update(time += 1.0 / 60);
    }

    InputSystem input;
    std::unique_ptr<SdlInput> translator;
    // A high-density window: 640 x 360 points over 1280 x 720 pixels.
    SdlInput::Surface surface{640, 360, 1280, 720};
    double time = 0;
};

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the scancode is filled in, so a key has to be recognised by its position and not by the
// character it types.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

TEST_F(SdlInputTest, PositionsArriveInDrawablePixelsFromTheBottomLeft) {
    send(mouseMotion(160, 90));
    // Points double into pixels, (160, 90) to (320, 180), and y is then counted from the bottom:
    // 720 - 180 = 540.
    EXPECT_EQ(input.findAction("Point")->readValue<Vec2>(), Vec2(320, 720 - 180));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window, not as points: 0.25 of 1280 is 320,
    // and 0.25 of 720 is 180 from the top, or 540 from the bottom.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    send(finger);
    EXPECT_TRUE(input.devices().touchActive());
    EXPECT_EQ(*input.primaryTouch().position, Vec2(320, 540));
    // A mouse event SDL made up from a touch is not a second pointer.
    SDL_Event synthetic = mouseMotion(0, 0);
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    send(synthetic);
    // The mouse stays where the first event put it. Had the synthetic event been taken, it would
    // be at (0, 720).
    EXPECT_EQ(input.devices().mousePosition(), Vec2(320, 540));
}

TEST_F(SdlInputTest, KeyRepeatsAreNotNewPresses) {
    int pauses = 0;
    InputSubscription s =
        input.findAction("Pause")->onPerformed([&](const InputContext&) { ++pauses; });
    send(key(SDL_SCANCODE_ESCAPE, true));
    send(key(SDL_SCANCODE_ESCAPE, true, true));
    send(key(SDL_SCANCODE_ESCAPE, true, true));
    EXPECT_EQ(pauses, 1);
    // Escape is let go first, so the back button starts a new press of Pause instead of joining
    // one already held.
    send(key(SDL_SCANCODE_ESCAPE, false));
    send(key(SDL_SCANCODE_AC_BACK, true));  // Android's back button
    EXPECT_EQ(pauses, 2);
}

TEST_F(SdlInputTest, KeysByPositionReachTheirActions) {
    const std::pair<SDL_Scancode, Vec2> moves[] = {
        {SDL_SCANCODE_W, {0, 1}}, {SDL_SCANCODE_A, {-1, 0}}, {SDL_SCANCODE_S, {0, -1}},
        {SDL_SCANCODE_D, {1, 0}}, {SDL_SCANCODE_UP, {0, 1}}, {SDL_SCANCODE_RIGHT, {1, 0}},
    };
    for (auto [code, value] : moves) {
        SCOPED_TRACE(SDL_GetScancodeName(code));
        send(key(code, true));
        EXPECT_EQ(input.findAction("Move")->readValue<Vec2>(), value);
        // Each key is released before the next is pressed, as two held keys would combine into one
        // direction.
        send(key(code, false));
    }
    send(key(SDL_SCANCODE_6, true));
    EXPECT_TRUE(input.findAction("SwapToBubbles")->isPressed());
}

TEST_F(SdlInputTest, WheelFollowsTheSystemsScrollDirection) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(wheel);
    // A flipped direction means SDL has reversed the sign, so a precise step of 1 is read as -1.
    EXPECT_FLOAT_EQ(input.devices().mouseScroll().y, -1.0f);
}

// A virtual pad plugged in and out through SDL's own game-controller API.
TEST_F(SdlInputTest, HotPluggedPadMovesWithHalfTiltAtHalfMagnitude) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The pad has as many axes and buttons as SDL's controller enums list, so those enum values
    // can be used as indices below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Plugging in only queues an event. The pump delivers it, and the translator opens the pad in
    // response.
    pump();
    ASSERT_TRUE(input.gamepadConnected());
    EXPECT_EQ(translator->openGamepads(), 1u);

    // A second handle on the pad the translator already holds, used to move its controls. SDL
    // counts the opens, so closing this one later leaves the translator's open.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // Half tilt up: SDL's y grows downwards.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -16384);
    pump();
    Vec2 move = input.findAction("Move")->readValue<Vec2>();
    EXPECT_NEAR(move.x, 0.0f, 1e-6f);
    // -16384 out of 32768 is half tilt, and with y turned over it must arrive as 0.5. Rescaling
    // around a dead zone would give another number.
    EXPECT_NEAR(move.y, 0.5f, 1e-3f);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    EXPECT_TRUE(input.findAction("Pause")->isPressed());

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump();
    EXPECT_FALSE(input.gamepadConnected());
    EXPECT_EQ(translator->openGamepads(), 0u);
    // The pad is pulled out with the stick tilted and Start held, so both must be let go on
    // removal, or Move would stay at 0.5 and Pause pressed.
    EXPECT_EQ(input.findAction("Move")->readValue<Vec2>(), Vec2(0));
    EXPECT_FALSE(input.findAction("Pause")->isPressed());
}

}  // namespace
}  // namespace frost
