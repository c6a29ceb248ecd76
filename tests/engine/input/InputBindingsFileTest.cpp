/*
 * Checks how JSON input bindings are parsed, refused and applied to a live input system. Tests on
 * the rig begin with the shipped bindings; several load replacement text over them, send key or
 * mouse events through a frame, and read the recorded callbacks or an action's current value.
 * Refusals are judged by their error text as well as the returned false, so rewording a message
 * can break a test here. The last test uses an input system of its own with no bindings loaded.
 */
#include "InputTestRig.h"

#include "engine/core/Log.h"
#include "engine/input/InputBindingsFile.h"

#include <filesystem>
#include <fstream>

namespace frost::testing {
namespace {

// gtest builds a new fixture object for each test, so bindings replaced in one test do not reach
// the next.
class Bindings : public InputTestRig {};

TEST_F(Bindings, ShippedFileHasEveryActionTheGameUsesWithItsValueType) {
    // The check runs one way: an action listed here must be in the file, but an extra action in
    // the file passes unnoticed.
    const std::pair<const char*, InputValueType> expected[] = {
        {"Point", InputValueType::Vector2},           {"PointMove", InputValueType::Button},
        {"PointAttack", InputValueType::Button},      {"Move", InputValueType::Vector2},
        {"SwapWeapon", InputValueType::Axis},         {"SwapToPistol", InputValueType::Button},
        {"SwapToShotGun", InputValueType::Button},    {"SwapToMachineGun", InputValueType::Button},
        {"SwapToSniper", InputValueType::Button},     {"SwapToFlare", InputValueType::Button},
        {"SwapToBubbles", InputValueType::Button},    {"WindDirection2D", InputValueType::Vector2},
        {"WindDirection3D", InputValueType::Vector3}, {"Pause", InputValueType::Button},
        {"Cancel", InputValueType::Button},
    };
    for (auto [name, type] : expected) {
        SCOPED_TRACE(name);
        InputAction* action = input.findAction(name);
        // Must be fatal, because the lines below dereference the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->type(), type);
        EXPECT_FALSE(action->bindings().empty());
    }
    EXPECT_TRUE(input.findAction("Point")->passThrough());
}

struct BadFile {
    const char* name;
    const char* json;
    const char* message;  // must appear in the error
};

// Only the parser runs here, not the fixture's input system. Messages locate the fault by position
// and name: a bad control in the first binding of the first action reads actions[0] "Pause"
// bindings[0].
TEST_F(Bindings, BadFilesAreRefusedWithAMessageThatSaysWhere) {
    const BadFile cases[] = {
        {"not json", "{\"actions\": [", "not valid JSON"},
        {"no actions", "{}", "missing \"actions\""},
        {"unknown top key", "{\"actions\": [], \"extra\": 1}", "unknown key \"extra\""},
        {"unknown control",
         R"({"actions": [{"name": "Pause", "type": "button", "bindings": [{"path": "keyboard/esc"}]}]})",
         "actions[0] \"Pause\" bindings[0]: unknown control \"keyboard/esc\""},
        {"unknown type", R"({"actions": [{"name": "Move", "type": "vector4", "bindings": []}]})",
         "actions[0] \"Move\": type \"vector4\" is not one of"},
        {"twice the same name",
         R"({"actions": [{"name": "A", "type": "button", "bindings": []},
                         {"name": "A", "type": "axis", "bindings": []}]})",
         "actions[1] \"A\": the name is used twice"},
        {"dead zone upside down",
         R"({"actions": [{"name": "Move", "type": "vector2",
             "bindings": [{"path": "gamepad/leftStick", "deadzone": [0.9, 0.1]}]}]})",
         "0 <= min < max <= 1"},
        {"empty composite",
         R"({"actions": [{"name": "Move", "type": "vector2", "bindings": [{"composite": "vector2"}]}]})",
         "needs at least one of up, down, left, right"},
        {"component of a button",
         R"({"actions": [{"name": "X", "type": "axis", "bindings": [{"path": "mouse/left/x"}]}]})",
         "unknown control \"mouse/left/x\""},
        {"misspelt binding key",
         R"({"actions": [{"name": "X", "type": "axis", "bindings": [{"path": "mouse/scroll/y", "scael": 2}]}]})",
         "unknown key \"scael\""},
        {"name not a string", R"({"actions": [{"name": 3, "type": "button", "bindings": []}]})",
         "\"name\" must be a non-empty string"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(InputBindingsFile::parse(c.json, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(Bindings, ARefusedFileLeavesTheBindingsAndSubscribersAsTheyWere) {
    auto file = std::filesystem::temp_directory_path() / "frost-bad-bindings.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadBindings opens it.
    std::ofstream(file)
        << R"({"actions": [{"name": "Pause", "type": "button", "bindings": [{"path": "keyboard/nope"}]}]})";
    std::string error;
    EXPECT_FALSE(input.loadBindings(file, error));
    std::filesystem::remove(file);
    // The file name follows the prefix directly, without its folder, so the expected text does not
    // depend on where the temporary directory is.
    EXPECT_NE(error.find("Input bindings failed: frost-bad-bindings.json: "), std::string::npos)
        << error;
    EXPECT_NE(error.find("keyboard/nope"), std::string::npos) << error;
    // Escape still reaches Pause through the shipped bindings, and the recorded call shows that
    // the rig's subscription outlived the refused load too.
    frame({InputEvent::keyDown(Key::Escape)});
    EXPECT_EQ(callsOf("Pause").size(), 1u);
}

TEST_F(Bindings, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(input.loadBindings("no-such-folder/input-bindings.json", error));
    EXPECT_NE(error.find("input-bindings.json: no such file"), std::string::npos) << error;
}

// The rig subscribed in SetUp, before this load, so a call recorded for P means the reload kept
// the subscribers of Pause and swapped only its bindings.
TEST_F(Bindings, ReloadingRebindsExistingActionsAndKeepsTheirSubscribers) {
    std::string error;
    ASSERT_TRUE(input.loadBindingsText(
        R"({"actions": [{"name": "Pause", "type": "button", "bindings": [{"path": "keyboard/p"}]}]})",
        error))
        << error;
    frame({InputEvent::keyDown(Key::Escape)});
    EXPECT_TRUE(callsOf("Pause").empty());
    frame({InputEvent::keyDown(Key::P)});
    EXPECT_EQ(callsOf("Pause").size(), 1u);
    // An action the new file omits is left without bindings.
    frame({InputEvent::keyDown(Key::W)});
    EXPECT_TRUE(callsOf("Move").empty());
    // Changing an existing action's value type is refused.
    EXPECT_FALSE(input.loadBindingsText(
        R"({"actions": [{"name": "Pause", "type": "axis", "bindings": []}]})", error));
    // The text is well formed on its own; it is refused because Pause already exists as a button.
    EXPECT_NE(error.find("another value type"), std::string::npos);
}

TEST_F(Bindings, ProcessorsApplyInOrder) {
    std::string error;
    ASSERT_TRUE(input.loadBindingsText(R"({"actions": [
        {"name": "Zoom", "type": "axis", "bindings": [{"path": "mouse/scroll/y", "invert": true, "scale": 0.5}]},
        {"name": "Raw", "type": "vector2", "bindings": [
            {"composite": "vector2", "up": "keyboard/w", "right": "keyboard/d", "normalize": false}]}
        ]})",
                                       error))
        << error;
    frame(
        {InputEvent::mouseWheel({0, 2}), InputEvent::keyDown(Key::W), InputEvent::keyDown(Key::D)});
    // The wheel's 2 is inverted to -2 and scaled by 0.5 to -1. Values are read from the actions
    // here because the rig records only actions that existed when SetUp ran.
    EXPECT_FLOAT_EQ(input.findAction("Zoom")->value().x, -1.0f);
    // With normalize off, W and D together give 1 on both axes; a unit-length result would be
    // about (0.71, 0.71).
    EXPECT_EQ(input.findAction("Raw")->readValue<Vec2>(), Vec2(1, 1));
}

TEST(ScriptedInput, AnActionThatDoesNotExistIsNamedInTheLog) {
    // Capturing starts before the event is injected, so the message is caught whichever of the two
    // calls below logs it.
    log::Capture log;
    InputSystem input;
    input.inject(InputEvent::actionValue("Jump", 1.0f));
    input.update(0);
    EXPECT_TRUE(log.contains("no action named \"Jump\""));
}

}  // namespace
}  // namespace frost::testing
