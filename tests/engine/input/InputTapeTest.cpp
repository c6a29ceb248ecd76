/*
 * Checks that an input tape, a list of events keyed by frame number, survives being written to
 * text and parsed back, and that bad text is refused with its line number and leaves the target
 * tape alone.
 */
#include "engine/input/InputTape.h"

#include <gtest/gtest.h>

using namespace frost;

TEST(InputTape, TextRoundTripKeepsEveryFieldAndTheOrderWithinAFrame) {
    InputTape tape;
    tape.add(7, InputEvent::keyDown(Key::Escape));
    tape.add(7, InputEvent::mouseMove({123.456789f, -0.1f}));
    // Frame 3 is added after frame 7 on purpose: frames may arrive out of order.
    tape.add(3, InputEvent::gamepadDown(2, GamepadButton::Start));
    InputEvent action;
    action.type = InputEvent::Type::ActionValue;
    action.action = "Wind Direction";
    action.value = {1.0f / 3.0f, 2, 3};
    tape.add(9, action);

    InputTape back;
    std::string error;
    ASSERT_TRUE(InputTape::parse(tape.toText(), back, error)) << error;
    // Size counts events, not frames: four events lie in three frames.
    ASSERT_EQ(back.size(), 4u);
    ASSERT_EQ(back.at(7).size(), 2u);
    EXPECT_EQ(back.at(7)[0].key, Key::Escape);
    EXPECT_TRUE(back.at(7)[0].down);
    EXPECT_EQ(back.at(7)[1].value.x, 123.456789f) << "reals round-trip exactly";
    EXPECT_EQ(back.at(3)[0].gamepadButton, GamepadButton::Start);
    EXPECT_EQ(back.at(3)[0].id, 2);
    EXPECT_EQ(back.at(9)[0].action, "Wind Direction");
    EXPECT_EQ(back.at(9)[0].value.x, 1.0f / 3.0f);
    EXPECT_TRUE(back.at(8).empty());
}

TEST(InputTape, MalformedLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (Case c : {Case{"# comment\n\n5 0 37 3 15 6 1 0 0 0 0\n", "line 3"},
                   Case{"5 99 37 3 15 6 1 0 0 0 0 0\n", "line 1"},
                   Case{"5 0 37 3 15 6 2 0 0 0 0 0\n", "line 1"},
                   Case{"1 0 37 3 15 6 1 0 0 0 0 0\nx 0 37 3 15 6 1 0 0 0 0 0\n", "line 2"},
                   Case{"5 0 -1 3 15 6 1 0 0 0 0 0\n", "line 1"}}) {
        // The tape starts with one event, so a failed parse that emptied it would show as size 0.
        InputTape tape;
        tape.add(1, InputEvent::keyDown(Key::A));
        std::string error;
        EXPECT_FALSE(InputTape::parse(c.text, tape, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // error begins with the line number.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        EXPECT_EQ(tape.size(), 1u) << "a refused text leaves the tape as it was";
    }
}
