// The shipped bindings in a fresh input system, and a record of every callback.
#pragma once

#include "engine/core/ContentReader.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frost::testing {

struct Call {
    std::string action;
    InputPhase phase;
    Vec3 value;
};

class InputTestRig : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so tests can rely on loaded bindings.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(input.loadBindings(
            frost::ContentReader::path("config/input-bindings.json").string(), error))
            << error;
        for (const auto& action : input.actions())
            subscriptions.push_back(action->onPerformedOrCancelled([this](const InputContext& ctx) {
                calls.push_back({ctx.action.name(), ctx.phase, ctx.value});
            }));
    }

    // One frame of input with these events.
    void frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) input.inject(e);
        // The system is given a running total, not a step: the third frame passes 0.05 s. All
        // events are injected before the single update, so they share a frame.
        time += 1.0 / 60;
        input.update(time);
    }

    std::vector<Call> callsOf(const std::string& action) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.action == action) out.push_back(c);
        return out;
    }

    InputSystem input;
    // Declared after the input system, so the subscriptions are destroyed before it.
    std::vector<InputSubscription> subscriptions;
    std::vector<Call> calls;
    double time = 0;
};

}  // namespace frost::testing
