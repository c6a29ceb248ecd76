/*
 * Checks the order in which Event calls its handlers and what happens when the set of handlers
 * changes. Owner raises Changed with itself as the sender, and the handlers append to a list of
 * strings, so both the calls and their order are compared. Subscribe returns the token that
 * Unsubscribe needs.
 */
#include "game/services/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VELKT::Services {
namespace {

struct NumberArgs : EventArgs {
    explicit NumberArgs(int n) : number(n) {}
    int number;
};

struct Owner {
    Event<Owner, NumberArgs> Changed;
    void Fire(int n) { Changed.Raise(*this, NumberArgs(n)); }
};

TEST(Event, EveryHandlerGetsTheSenderAndArgumentsUntilUnsubscribed) {
    Owner owner;
    std::vector<std::string> calls;
    auto first = owner.Changed.Subscribe([&](Owner& sender, const NumberArgs& e) {
        EXPECT_EQ(&sender, &owner);
        calls.push_back("first " + std::to_string(e.number));
    });
    owner.Changed.Subscribe([&](Owner&, const NumberArgs& e) {
        calls.push_back("second " + std::to_string(e.number));
    });
    owner.Fire(1);
    owner.Changed.Unsubscribe(first);
    owner.Changed.Unsubscribe(first);  // a second time changes nothing
    owner.Fire(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

TEST(Event, HandlersChangedWhileRaisingTakeEffectSafely) {
    Owner owner;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the real token
    // only when the event is raised.
    Event<Owner, NumberArgs>::Token second = 0;
    owner.Changed.Subscribe([&](Owner&, const NumberArgs&) {
        calls.push_back("first");
        owner.Changed.Unsubscribe(second);  // its owner may be gone: it must not run
        owner.Changed.Subscribe([&](Owner&, const NumberArgs&) { calls.push_back("late"); });
    });
    second = owner.Changed.Subscribe([&](Owner&, const NumberArgs&) { calls.push_back("second"); });
    owner.Fire(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The first handler and the late one remain. The late one is subscribed although this raise
    // did not call it.
    EXPECT_EQ(owner.Changed.SubscriberCount(), 2u);
}

}  // namespace
}  // namespace VELKT::Services
