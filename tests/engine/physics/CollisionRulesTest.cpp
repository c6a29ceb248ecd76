/*
 * Tests the pair and query filter on hand-made entries, with no scene or physics world. Each pair
 * is asked about in both orders, since the answer must not depend on which body comes first. Kind,
 * trigger flag, owner, group and the layer matrix decide about pairs; a layer mask and the trigger
 * flag decide about queries.
 */
#include "engine/physics/CollisionRules.h"

#include <gtest/gtest.h>

using frost::detail::BodyKind;
using frost::detail::CollisionRules;
using frost::detail::PhysicsEntry;

namespace {

// Builds an entry from the properties the rules look at. The pair tests pass the addresses of
// plain ints as owners, so an owner serves as an identity to compare and must not be dereferenced
// by the rules.
PhysicsEntry entry(BodyKind kind, bool trigger = false, int layer = 0, const void* owner = nullptr,
                   int group = 0) {
    PhysicsEntry e;
    e.group = group;
    e.kind = kind;
    e.trigger = trigger;
    e.layer = layer;
    e.owner = static_cast<const frost::Object*>(owner);
    return e;
}

}  // namespace

// The table of docs/physics.md, "Which pairs interact".
TEST(CollisionRules, WhichPairsInteract) {
    int ownerA, ownerB;
    struct Case {
        const char* what;
        PhysicsEntry a, b;
        bool interacts;
    };
    // Group 0 means no group: the entries that leave it at 0 still interact, while two solids that
    // share group 1 or 2 do not. A trigger is exempt from that, as the last case shows.
    const Case cases[] = {
        {"dynamic and static", entry(BodyKind::Dynamic, false, 0, &ownerA),
         entry(BodyKind::Static, false, 0, &ownerB), true},
        {"static and static", entry(BodyKind::Static, false, 0, &ownerA),
         entry(BodyKind::Static, false, 0, &ownerB), false},
        {"static trigger and static", entry(BodyKind::Static, true, 0, &ownerA),
         entry(BodyKind::Static, false, 0, &ownerB), false},
        {"kinematic and static solid", entry(BodyKind::Kinematic, false, 0, &ownerA),
         entry(BodyKind::Static, false, 0, &ownerB), false},
        {"kinematic trigger and static", entry(BodyKind::Kinematic, true, 0, &ownerA),
         entry(BodyKind::Static, false, 8, &ownerB), true},
        {"two kinematic solids", entry(BodyKind::Kinematic, false, 0, &ownerA),
         entry(BodyKind::Kinematic, false, 0, &ownerB), true},
        {"one owner", entry(BodyKind::Dynamic, false, 0, &ownerA),
         entry(BodyKind::Kinematic, false, 0, &ownerA), false},
        {"two kinematic solids of one group", entry(BodyKind::Kinematic, false, 0, &ownerA, 1),
         entry(BodyKind::Kinematic, false, 0, &ownerB, 1), false},
        {"dynamic and kinematic of one group", entry(BodyKind::Dynamic, false, 0, &ownerA, 2),
         entry(BodyKind::Kinematic, false, 0, &ownerB, 2), false},
        {"two groups", entry(BodyKind::Kinematic, false, 0, &ownerA, 1),
         entry(BodyKind::Kinematic, false, 0, &ownerB, 2), true},
        {"a group and none", entry(BodyKind::Dynamic, false, 0, &ownerA, 1),
         entry(BodyKind::Kinematic, false, 0, &ownerB, 0), true},
        {"a trigger of the group", entry(BodyKind::Kinematic, true, 0, &ownerA, 1),
         entry(BodyKind::Kinematic, false, 0, &ownerB, 1), true},
    };
    CollisionRules rules;
    for (const Case& c : cases) {
        EXPECT_EQ(rules.interacts(c.a, c.b), c.interacts) << c.what;
        EXPECT_EQ(rules.interacts(c.b, c.a), c.interacts) << c.what << " (the other way)";
    }
    // The matrix silences a layer pair both ways.
    PhysicsEntry ball = entry(BodyKind::Dynamic, false, 3, &ownerA);
    PhysicsEntry ground = entry(BodyKind::Static, false, 8, &ownerB);
    // Bit n of matrix[m] stands for the pair of layers m and n, so both halves are cleared to keep
    // the matrix symmetric. The two entries would otherwise interact, as a dynamic and a static
    // body of different owners do.
    rules.matrix[3] &= ~(1u << 8);
    rules.matrix[8] &= ~(1u << 3);
    EXPECT_FALSE(rules.interacts(ball, ground));
    EXPECT_FALSE(rules.interacts(ground, ball));
}

TEST(CollisionRules, QueriesSeeTheirMaskAndSkipTriggersWhenAsked) {
    CollisionRules rules;
    PhysicsEntry solid = entry(BodyKind::Static, false, 8);
    PhysicsEntry zone = entry(BodyKind::Static, true, 0);
    PhysicsEntry field = entry(BodyKind::Static, false, 8);
    field.terrain = true;
    EXPECT_TRUE(rules.accepts(&solid, 1u << 8, true));
    // Mask 1 has only the bit of layer 0 set, and the entry is on layer 8.
    EXPECT_FALSE(rules.accepts(&solid, 1u, true));
    EXPECT_FALSE(rules.accepts(&zone, ~0u, true));
    EXPECT_TRUE(rules.accepts(&zone, ~0u, false));
    // A missing entry is refused even with a full mask and triggers let in.
    EXPECT_FALSE(rules.accepts(nullptr, ~0u, false));
    EXPECT_TRUE(rules.accepts(&field, ~0u, true));
    // The same entry passes accepts() one line above, so height fields are left out of Bullet's
    // own ray test alone and remain visible to queries in general.
    EXPECT_FALSE(rules.acceptsForBulletRay(&field, ~0u, true)) << "height fields are walked by us";
}
