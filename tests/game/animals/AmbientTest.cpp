/*
 * Covers the animals that only bring the scene to life: how many are spawned, cats walking a graph
 * of rooftop points, random skin colours, and wanderers that hide during a snowman wave. The
 * random draws are tested directly with a fixed seed. The scene tests build templates and spawners
 * first, wake or start the scene, and then follow the spawned copies frame by frame. Spawners and
 * the skin colour script do their work once and remove themselves, so those tests hold a Ref and
 * expect it to become empty.
 */
#include "AnimalFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/animals/AnimalHideScript.h"
#include "game/animals/AnimalSkinColorScript.h"
#include "game/animals/AnimalWanderScript.h"
#include "game/animals/CatRooftopManagementScript.h"
#include "game/animals/CatRooftopMovementScirpt.h"
#include "game/animals/CatRooftopPointScript.h"
#include "game/animals/SpawnCount.h"
#include "game/animals/WanderingAnimalSpawnerScript.h"

#include <map>
#include <set>

namespace animals_test {

using Ambient = AnimalFixture;

namespace {

// Distance from `p` to the stretch between `a` and `b`, ignoring height. `t` is the nearest place
// along it, clamped to the ends: with a at (0, 0), b at (10, 0) and p at (12, 3), t is 1.2,
// becomes 1, and the distance is about 3.6. If both ends coincide, t is 0, which avoids a division
// by zero and measures to `a`.
float SegmentDistanceXZ(Vec3 p, Vec3 a, Vec3 b) {
    Vec2 pp(p.x, p.z), aa(a.x, a.z), bb(b.x, b.z), ab = bb - aa;
    float t =
        glm::dot(ab, ab) > 0 ? frost::clamp01(glm::dot(pp - aa, ab) / glm::dot(ab, ab)) : 0.0f;
    return glm::length(pp - (aa + ab * t));
}

}  // namespace

TEST(SpawnCount, DrawsBelowTheMinimumSpawnNothingAndTheMaximumIsNeverDrawn) {
    Random::seed(5);
    struct Case {
        int min, max;
        bool canSpawnNone;
        std::set<int> allowed;
    };
    // In the first row the draw runs from 0 to 5, and a 1 counts as none because it is below the
    // minimum of 2. Equal limits, as in the last row, give that number itself.
    const Case cases[] = {{2, 6, true, {0, 2, 3, 4, 5}},
                          {2, 6, false, {2, 3, 4, 5}},
                          {0, 1, true, {0}},
                          {3, 3, false, {3}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // The sets must match exactly, so the 400 draws have to produce every allowed count as
        // well as no other. The fixed seed makes the outcome repeatable.
        for (int i = 0; i < 400; ++i) seen.insert(DrawSpawnCount(c.min, c.max, c.canSpawnNone));
        EXPECT_EQ(seen, c.allowed) << c.min << ".." << c.max << (c.canSpawnNone ? " or none" : "");
    }
}

// Builds a small rooftop graph and a cat template. buildRoofs() has to come before addSpawner(),
// which copies the template and the points into the spawner.
class Rooftops : public AnimalFixture {
  protected:
    // A square of rooftop nodes A B C D on one long roof, a spur E linked only
    // to A, and a jump from C down to a lower roof at F and back.
    void buildRoofs() {
        box(*scene, "Roof", {0, 3, 12}, {16, 1, 6}, 0, holder);
        box(*scene, "LowRoof", {12, 1.5f, 12}, {4, 1, 4}, 0, holder);
        const Vec3 at[] = {{-5, 3.4f, 10}, {5, 3.4f, 10},  {5, 3.4f, 14},
                           {-5, 3.4f, 14}, {-7, 3.4f, 10}, {12, 1.9f, 12}};
        for (int i = 0; i < 6; ++i) {
            // Index and letter go together, so points[0] is A, points[4] is the spur E and
            // points[5] is the lower roof F. The links and the tests rely on this order.
            Object& o = scene->createObject(std::string(1, static_cast<char>('A' + i)), holder);
            o.setPosition(at[i]);
            points.push_back(&o.addComponent<CatRooftopPointScript>());
        }
        // Writes the link into both nodes with the same jump flag, since a node knows only its own
        // outgoing links.
        auto link = [&](int a, int b, bool jump = false) {
            points[static_cast<size_t>(a)]->neighbours.push_back(
                {Ref<CatRooftopPointScript>(points[static_cast<size_t>(b)]), jump});
            points[static_cast<size_t>(b)]->neighbours.push_back(
                {Ref<CatRooftopPointScript>(points[static_cast<size_t>(a)]), jump});
        };
        link(0, 1);
        link(1, 2);
        link(2, 3);
        link(3, 0);
        link(0, 4);
        link(2, 5, true);
        // The template lives outside `scene`, so cats() finds the spawned copies and not the
        // template.
        Object& cat = templates.createObject("Cat");
        cat.addComponent<Animator>();
        auto& movement = cat.addComponent<CatRooftopMovementScirpt>();
        movement.animator = *cat.getComponent<Animator>();
        // A short interval gives plenty of moves in the simulated minute.
        movement.movementInterval = 0.5f;
        catTemplate = cat;
    }
    CatRooftopManagementScript& addSpawner(int min, int max, bool canSpawnNone) {
        Object& o = scene->createObject("Cats", holder);
        auto& s = o.addComponent<CatRooftopManagementScript>();
        s.catTemplates = {catTemplate};
        s.minCatCount = min;
        s.maxCatCount = max;
        s.canSpawnNone = canSpawnNone;
        for (auto* p : points) s.spawnPoints.emplace_back(p);
        return s;
    }
    std::vector<CatRooftopMovementScirpt*> cats() {
        return scene->findComponents<CatRooftopMovementScirpt>();
    }

    std::vector<CatRooftopPointScript*> points;
    Ref<Object> catTemplate;
};

TEST_F(Rooftops, MoreCatsThanPointsStopsWhenThePointsRunOutAndNoTwoShareAPoint) {
    buildRoofs();
    // The upper limit is never drawn, so 9 and 10 ask for exactly nine cats, three more than there
    // are points.
    Ref<CatRooftopManagementScript> spawner(addSpawner(9, 10, false));
    wake();
    frame();
    EXPECT_FALSE(spawner) << "the spawner removes itself";
    std::set<CatRooftopPointScript*> starts;
    for (auto* c : cats()) starts.insert(c->startPoint.get());
    EXPECT_EQ(cats().size(), points.size());
    // Six cats with six different start points means that no point was used twice.
    EXPECT_EQ(starts.size(), points.size());
    for (auto* c : cats())
        EXPECT_NEAR(c->object().position().y, c->startPoint->RoofPosition().y, 1e-3f)
            << "set onto the roof";
}

TEST_F(Rooftops, CatsWalkAndJumpOnlyAlongTheGraphAndASpurAlwaysLeadsBack) {
    buildRoofs();
    addSpawner(6, 7, false);
    wake();
    frame();
    ASSERT_EQ(cats().size(), 6u);
    std::map<CatRooftopMovementScirpt*, CatRooftopPointScript*> at;
    // `at` remembers the last node seen for each cat, so a change of CurrentPoint() marks an
    // arrival.
    for (auto* c : cats()) at[c] = c->CurrentPoint();
    int moves = 0, jumps = 0, fromSpur = 0;
    // Sixty seconds of game time at 60 frames a second.
    for (int i = 0; i < 60 * 60; ++i) {
        frame();
        for (auto* c : cats()) {
            CatRooftopPointScript* now = c->CurrentPoint();
            ASSERT_NE(now, nullptr);
            if (now != at[c]) {
                // The link is looked up from the node the cat left, so a cat that skipped a node
                // or cut across the square would fail here.
                ASSERT_NE(at[c]->LinkTo(now), nullptr) << "arrived at a neighbour";
                if (at[c] == points[4]) {
                    EXPECT_EQ(now, points[0]) << "the spur's one neighbour";
                    ++fromSpur;
                }
                ++moves;
                at[c] = now;
            }
            // Adds one for each cat on each frame in the air, so this counts frames spent jumping
            // and not separate jumps.
            jumps += c->IsJumping();
            Vec3 p = c->object().position();
            // While a cat is under way CurrentPoint() is still the node it left and NextPoint()
            // the one ahead, so the two give the segment it must stay on. Without a next point it
            // has to be sitting on its node.
            if (CatRooftopPointScript* next = c->NextPoint()) {
                // A jump's arc may swing a little off the straight line.
                float offLine = c->IsJumping() ? 1.0f : 0.05f;
                ASSERT_LT(SegmentDistanceXZ(p, now->RoofPosition(), next->RoofPosition()), offLine)
                    << "between two linked nodes";
                if (!c->IsJumping()) {
                    // The lower of the two nodes is the floor, so a slope between them is allowed.
                    // Jumps are left out of this check.
                    float roofY = std::min(now->RoofPosition().y, next->RoofPosition().y);
                    ASSERT_GE(p.y, roofY - 0.05f) << "on the roof, not through it";
                }
            } else {
                ASSERT_LT(glm::distance(p, now->RoofPosition()), 0.05f) << "sitting on its node";
            }
        }
    }
    // These totals guard against an empty pass: the checks above would also hold if no cat ever
    // moved, jumped or visited the spur.
    EXPECT_GT(moves, 100);
    EXPECT_GT(jumps, 0);
    EXPECT_GT(fromSpur, 0);
}

TEST(RooftopChoice, EveryLinkLeadingBackStillGivesAChoice) {
    Scene scene("graph");
    Object& a = scene.createObject("A");
    Object& b = scene.createObject("B");
    auto& pa = a.addComponent<CatRooftopPointScript>();
    auto& pb = b.addComponent<CatRooftopPointScript>();
    // Both links of A lead to B, one on foot and one as a jump. Coming from B, a choice that
    // merely ruled out the way back would have nothing left, so B itself must be returned.
    pa.neighbours = {{Ref<CatRooftopPointScript>(pb), false},
                     {Ref<CatRooftopPointScript>(pb), true}};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CatRooftopMovementScirpt::ChooseNext(pa, &pb, 0.0f), &pb);
    // B was given no links of its own. Being a neighbour of A does not give it a way back.
    EXPECT_EQ(CatRooftopMovementScirpt::ChooseNext(pb, &pa, 0.5f), nullptr) << "no links, no move";
}

TEST(SkinColor, BlendsNeighbouringEntriesOrPicksOne) {
    Random::seed(3);
    const std::vector<Color> colors = {Color(0, 0, 0), Color(1, 0, 0), Color(1, 1, 0)};
    for (int i = 0; i < 200; ++i) {
        // A blend may mix only entries that stand next to each other in the list. Halfway values
        // are (0.5, 0, 0) or (1, 0.5, 0), while black mixed with yellow would give (0.5, 0.5, 0)
        // and fail both conditions.
        Color c = AnimalSkinColorScript::Pick(colors, true);
        // Between black and red (g = 0) or between red and yellow (r = 1).
        EXPECT_TRUE((c.g == 0 && c.b == 0) || (c.r == 1 && c.b == 0)) << c.r << " " << c.g;
        Color d = AnimalSkinColorScript::Pick(colors, false);
        EXPECT_TRUE(d == colors[0] || d == colors[1] || d == colors[2]);
    }
    // An empty list falls back to white.
    EXPECT_EQ(AnimalSkinColorScript::Pick({}, true), Color::white());
}

TEST_F(Ambient, SkinColorTintsTheRendererAndGoes) {
    Object& o = scene->createObject("Hare", holder);
    auto& renderer = o.addComponent<MeshRenderer>();
    auto& skin = o.addComponent<AnimalSkinColorScript>();
    // With a single entry the result is the same whatever the random draw.
    skin.colors = {Color(0.2f, 0.4f, 0.6f)};
    Ref<AnimalSkinColorScript> ref(skin);
    wake();
    frame();
    // The script is gone after one frame, but the colour it set stays in the renderer's
    // properties.
    EXPECT_FALSE(ref);
    EXPECT_EQ(renderer.properties.getColor("SkinColor"), Color(0.2f, 0.4f, 0.6f));
}

TEST_F(Ambient, WanderersHideDuringAWaveAndWanderOnFromWhereTheyStandAfter) {
    tree->snowmanCoordinationInterval = 20;  // a wave within 13-20 s, lasting 8 s
    // No snowmen are needed, as the hares react to the wave itself.
    tree->snowmanMaxCount = 0;
    Object& hare = templates.createObject("Hare");
    auto& agent = hare.addComponent<NavMeshAgent>();
    agent.radius = 0.3f;
    auto& wander = hare.addComponent<AnimalWanderScript>();
    wander.navMeshAgent = agent;
    wander.wanderRadius = 3;
    auto& hide = hare.addComponent<AnimalHideScript>();
    hide.navMeshAgent = agent;
    hide.wanderScript = wander;
    hide.hideSpeed = 6;
    Object& spot = scene->createObject("Burrow", holder);
    // This burrow is about 14 units from the spawner and the other about 52, so wandering a little
    // cannot change which is nearer. At a hide speed of 6 the near one takes only some 2.4 seconds
    // in a straight line, well within the wave.
    spot.setPosition({-22, 0, 2});
    Object& far = scene->createObject("FarBurrow", holder);
    far.setPosition({25, 0, -25});
    Object& spawnerObject = scene->createObject("Hares", holder);
    spawnerObject.setPosition({-12, 0, 12});
    auto& spawner = spawnerObject.addComponent<WanderingAnimalSpawnerScript>();
    spawner.minAnimals = 3;
    // The maximum is never drawn, so there are exactly three hares.
    spawner.maxAnimals = 4;
    spawner.canSpawnNone = false;
    spawner.animalTemplates = {Ref<Object>(hare)};
    spawner.hidePositions = {Ref<Object>(spot), Ref<Object>(far)};
    start();
    auto hares = scene->findComponents<AnimalHideScript>();
    ASSERT_EQ(hares.size(), 3u);
    for (auto* h : hares) EXPECT_LE(glm::distance(h->object().position(), Vec3(-12, 0, 12)), 6.5f);
    // The limits here and below are longer than the 20-second latest start and the 8-second wave,
    // so a timeout means that the wave did not come or did not end.
    ASSERT_TRUE(runUntil([&] { return tree->OngoingSnowmanCoordination(); }, 25));
    frames(2);
    for (auto* h : hares) {
        EXPECT_EQ(h->HidePosition(), &spot) << "the nearest hiding place";
        EXPECT_FALSE(h->wanderScript->enabled());
    }
    ASSERT_TRUE(runUntil([&] { return !tree->OngoingSnowmanCoordination(); }, 12));
    // The positions are recorded as soon as the wave is over, before the hares get a frame to set
    // off again.
    std::vector<Vec3> hidden;
    for (auto* h : hares) {
        EXPECT_LE(glm::distance(h->object().position(), spot.position()), 2.5f)
            << "made it to the burrow";
        hidden.push_back(h->object().position());
    }
    frame();
    for (size_t i = 0; i < hares.size(); ++i) {
        EXPECT_TRUE(hares[i]->wanderScript->enabled()) << "wandering again";
        EXPECT_EQ(hares[i]->HidePosition(), nullptr);
        // One frame of walking covers far less than 0.2 units, whereas a jump back to the spawner
        // would be about 14.
        EXPECT_LE(glm::distance(hares[i]->object().position(), hidden[i]), 0.2f)
            << "from where it stands";
    }
}

}  // namespace animals_test
