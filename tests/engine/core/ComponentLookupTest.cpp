// Lookups by type answer from what each component type is known to be, learnt
// from the first cast: the answers must stay those of dynamic_cast however the
// lookups are mixed, for base classes, interfaces and clones too.
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace frost;

namespace {

struct Shape : Component {
    int sides = 0;
};
struct Square final : Shape {
    Square() { sides = 4; }
};
struct Triangle final : Shape {
    Triangle() { sides = 3; }
};
struct Labelled {
    virtual ~Labelled() = default;
    virtual const char* label() const = 0;
};
// The interface comes second, so a cast to it moves the pointer.
struct Sign final : Component, Labelled {
    const char* label() const override { return "sign"; }
};

}  // namespace

TEST(ComponentLookup, AnswersAsDynamicCastWhateverWasAskedBefore) {
    Scene scene{"test"};
    Object& o = scene.createObject("o");
    Sign& sign = o.addComponent<Sign>();
    Triangle& triangle = o.addComponent<Triangle>();
    Square& square = o.addComponent<Square>();

    // Each twice: the second answer comes from what the first learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o.getComponent<Square>(), &square);
        EXPECT_EQ(o.getComponent<Triangle>(), &triangle);
        EXPECT_EQ(o.getComponent<Shape>(), &triangle) << "the first that is a Shape";
        EXPECT_EQ(o.getComponent<Sign>(), &sign);
        Labelled* labelled = o.getComponent<Labelled>();
        ASSERT_EQ(labelled, static_cast<Labelled*>(&sign));
        EXPECT_STREQ(labelled->label(), "sign");
        EXPECT_EQ(o.getComponents<Shape>().size(), 2u);
        EXPECT_EQ(o.getComponents<Component>().size(), 3u);
    }

    Object& other = scene.createObject("other");
    EXPECT_EQ(other.getComponent<Shape>(), nullptr) << "no components";
    Square& second = other.addComponent<Square>();
    EXPECT_EQ(other.getComponent<Shape>(), &second);
    EXPECT_EQ(other.getComponent<Triangle>(), nullptr);

    Object& clone = scene.instantiate(o);
    ASSERT_NE(clone.getComponent<Square>(), nullptr);
    EXPECT_EQ(clone.getComponent<Square>()->sides, 4);
    EXPECT_EQ(clone.getComponent<Shape>()->sides, 3);
    EXPECT_NE(clone.getComponent<Labelled>(), nullptr);
}
