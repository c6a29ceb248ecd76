/*
 * Loads JSON scenes into live objects and checks the result, the refusal of bad input, the round
 * trip through a dump and the asynchronous swap of scenes. The component types below name their
 * fields in reflect, which is how values from JSON reach them, and their awake methods record what
 * was ready at that moment. Tests either load the Meadow fixture by name or hand text straight to
 * buildFromText. Both component types must be registered before a loader meets them, which the
 * fixture does once for the whole suite.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace frost;

namespace {

// Covers a number, object references and an enum. woke is left out of reflect, so a file cannot
// set it and it counts nothing but calls of awake.
struct TestWalker : Component {
    enum class Kind { Small, Big, Boss };
    float speed = 1;
    Ref<Object> head;
    Ref<Object> spawn;
    Kind kind = Kind::Small;
    int woke = 0;
    void reflect(Fields& f) override {
        // These strings are the JSON keys. The table of bad files relies on that: "sped" is
        // refused as an unknown field because no entry here has that name.
        f("speed", speed)("head", head)("spawn", spawn)("kind", kind);
    }
    void awake() override { ++woke; }
};

// Not a component: a plain struct with its own non-virtual reflect, used as the element type of a
// list. Errors inside it carry the index, as in waves/0/size.
struct Wave {
    int count = 0;
    float delay = 0;
    void reflect(Fields& f) { f("count", count)("delay", delay); }
};

// Holds the harder field types: lists of references and of structs, a reference to a template, one
// to a component rather than an object, a colour and a curve.
struct TestSpawner : Component {
    std::vector<Ref<Object>> spawnPoints;
    Ref<Object> snowmanTemplate;
    Ref<TestWalker> firstWalker;
    Color tint;
    AnimationCurve curve;
    std::vector<Wave> waves;
    // Set in awake: every reference must already be resolved by then.
    size_t spawnPointsAtAwake = 0;
    void reflect(Fields& f) override {
        f("spawnPoints", spawnPoints)("snowmanTemplate", snowmanTemplate)(
            "firstWalker", firstWalker)("tint", tint)("curve", curve)("waves", waves);
    }
    void awake() override {
        // Adds one for each reference that is set at this moment, so two points give 2 when they
        // resolved first and 0 when awake ran too early. Because it adds, a second awake would
        // show as 4.
        for (auto& p : spawnPoints) spawnPointsAtAwake += static_cast<bool>(p);
    }
};

std::filesystem::path fixtures() {
    // The path starts from a build macro and not from the working directory.
    return std::filesystem::path(SNOWBALL_SOURCE_DIR) / "tests/engine/scene/fixtures";
}

struct SceneFiles : ::testing::Test {
    static void SetUpTestSuite() {
        // Without this step the fixture files would fail like the "Nope" case below, with an
        // unknown component type.
        registerComponent<TestWalker>("TestWalker");
        registerComponent<TestSpawner>("TestSpawner");
    }
    void SetUp() override { Time::reset(); }
    SceneLoader loader{fixtures()};
};

}  // namespace

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndTemplateInstances) {
    LoadError error;
    auto scene = loader.load("Meadow", error);
    ASSERT_TRUE(scene) << error.message();

    Object* tree = scene->find("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->tag(), "ChristmasTree");
    auto* spawner = tree->getComponent<TestSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->spawnPointsAtAwake, 2u) << "references resolve before anything wakes";
    EXPECT_EQ(spawner->spawnPoints[1].get(), scene->find("Spawns/South"));
    EXPECT_NEAR(scene->find("Spawns/South")->forward().z, -1.0f, 1e-5f);
    // The green byte is divided by 255, so 80 in hexadecimal is 128 and becomes about 0.502.
    EXPECT_FLOAT_EQ(spawner->tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(spawner->curve.evaluate(0.5f), 1.0f);
    ASSERT_EQ(spawner->waves.size(), 2u);
    EXPECT_EQ(spawner->waves[1].count, 5);
    EXPECT_FLOAT_EQ(spawner->waves[0].delay, 1.5f);

    // The template reference points at the dormant template, not a clone.
    ASSERT_TRUE(spawner->snowmanTemplate);
    // Scenes are compared by address: a clone would live in the loaded scene, while the template
    // stays in the library's own storage.
    EXPECT_EQ(&spawner->snowmanTemplate->scene(), &loader.templates().storage());

    // The instance keeps the template's fields unless the scene patches them.
    Object* walker = scene->find("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(spawner->firstWalker.get(), walker->getComponent<TestWalker>());
    auto* w = walker->getComponent<TestWalker>();
    // Neither value is the default of the struct, which is 1 for speed and Small for kind, so both
    // must have come from the files.
    EXPECT_FLOAT_EQ(w->speed, 4.0f);
    EXPECT_EQ(w->kind, TestWalker::Kind::Boss);
    // The search starts at this walker, so a reference still pointing at the template's own head
    // would not match.
    EXPECT_EQ(w->head.get(), walker->find("Head")) << "template-internal reference remapped";
    EXPECT_EQ(walker->getComponents<TestWalker>().size(), 1u) << "patched, not added";
    EXPECT_EQ(w->woke, 1);

    Object* sleeper = scene->find("Sleeper");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_FALSE(sleeper->activeSelf());
    // An object loaded inactive keeps its component but is not woken.
    EXPECT_EQ(sleeper->getComponent<TestWalker>()->woke, 0);
    EXPECT_EQ(scene->roots().size(), 4u) << "no loading leftovers";
}

TEST_F(SceneFiles, BadFilesAreRefusedWithFileJsonPathAndReason) {
    struct Case {
        const char* text;
        const char* path;
        const char* reason;
    };
    // Each row gives the text, the JSON path of the offending value and a part of the reason.
    // Paths count from 0, so /objects/1/position/1 is the second number of the second object, and
    // "" is the document itself. A float ends near 3.4e38 and a double near 1.8e308: 1e39 and
    // -1e300 therefore parse and fail when narrowed, while 3e400 and 1e999 already stop the
    // parser. A narrowed position is reported as a whole, without the index.
    const Case cases[] = {
        {"{ \"objects\": [ ", "/objects/0", "not valid JSON"},
        // Numbers too large for any type stop the parser; those too large for a float
        // are refused where a float is read.
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestWalker\", \"fields\": { "
         "\"speed\": 1e999 } } ] } ] }",
         "/objects/0/components/0/fields/speed", "number overflow"},
        {"{ \"objects\": [ {}, { \"position\": [1, 3e400, 0] } ] }", "/objects/1/position/1",
         "number overflow"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestWalker\", \"fields\": { "
         "\"speed\": -1e300 } } ] } ] }",
         "/objects/0/components/0/fields/speed", "out of range for a float"},
        {"{ \"objects\": [ { \"position\": [1, 1e39, 0] } ] }", "/objects/0/position", "[x, y, z]"},
        {"[]", "", "expected an object"},
        {"{ \"things\": [] }", "/things", "unknown key"},
        {"{ \"objects\": [ 3 ] }", "/objects/0", "expected an object"},
        {"{ \"objects\": [ { \"name\": \"a\", \"colour\": 1 } ] }", "/objects/0/colour",
         "unknown key"},
        {"{ \"objects\": [ { \"layer\": 40 } ] }", "/objects/0/layer", "layer 0..31"},
        {"{ \"objects\": [ { \"position\": [1, 2] } ] }", "/objects/0/position", "[x, y, z]"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"Nope\" } ] } ] }",
         "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestWalker\", \"fields\": { \"sped\": "
         "1 } } ] } ] }",
         "/objects/0/components/0/fields/sped", "unknown field"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestWalker\", \"fields\": { "
         "\"speed\": \"fast\" } } ] } ] }",
         "/objects/0/components/0/fields/speed", "expected a number"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestWalker\", \"fields\": { \"kind\": "
         "1.5 } } ] } ] }",
         "/objects/0/components/0/fields/kind", "expected an integer"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestWalker\", \"fields\": { \"head\": "
         "\"Missing/Head\" } } ] } ] }",
         "/objects/0/components/0/fields/head", "no object at \"Missing/Head\""},
        {"{ \"objects\": [ { \"name\": \"a\" }, { \"components\": [ { \"type\": \"TestSpawner\", "
         "\"fields\": { \"firstWalker\": \"a\" } } ] } ] }",
         "/objects/1/components/0/fields/firstWalker", "\"a\" has no"},
        {"{ \"objects\": [ { \"template\": \"Absent\" } ] }", "/objects/0/template",
         "no such template"},
        {"{ \"objects\": [ { \"template\": \"Loop\" } ] }", "/objects/0/template",
         "contains itself"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestSpawner\", \"fields\": { "
         "\"waves\": [ { \"count\": 1, \"size\": 2 } ] } } ] } ] }",
         "/objects/0/components/0/fields/waves/0/size", "unknown field"},
        {"{ \"objects\": [ { \"components\": [ { \"type\": \"TestSpawner\", \"fields\": { "
         "\"tint\": \"#GG0000\" } } ] } ] }",
         "/objects/0/components/0/fields/tint", "expected \"#RRGGBB\""},
    };
    for (const Case& c : cases) {
        // A fresh error for every row, so nothing left from the row before can satisfy the checks.
        LoadError error;
        auto built = loader.buildFromText(c.text, "Bad", "scenes/Bad.json", error);
        EXPECT_FALSE(built) << c.text;
        EXPECT_EQ(error.file, "scenes/Bad.json");
        EXPECT_EQ(error.jsonPath, c.path) << c.text;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos)
            << c.text << " -> " << error.reason;
    }
    LoadError missing;
    EXPECT_FALSE(loader.load("NoSuchScene", missing));
    EXPECT_EQ(missing.message(), "scenes/NoSuchScene.json: no such scene");
    // This name leads back to the scenes folder and the Meadow file in it, so the refusal comes
    // from the name and not from an absent file.
    EXPECT_FALSE(loader.load("../scenes/Meadow", missing))
        << "names never leave the content folder";
}

TEST_F(SceneFiles, DumpReadsBackToTheSameScene) {
    LoadError error;
    auto scene = loader.load("Meadow", error);
    ASSERT_TRUE(scene) << error.message();
    std::string dump = dumpScene(*scene, &loader.templates());
    auto again = loader.buildFromText(dump, "Meadow", "dump", error);
    ASSERT_TRUE(again) << error.message();
    // load returns a scene that is already awake, but buildFromText leaves waking to the caller.
    // The second scene is woken here so both dumps describe the same state.
    again->wake();
    // The dumps are compared as text, so a field lost or altered on the way in or out shows up as
    // a difference.
    EXPECT_EQ(dumpScene(*again->scene, &loader.templates()), dump);
}

TEST_F(SceneFiles, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager manager(loader);
    ASSERT_TRUE(manager.loadScene("Meadow"));
    Object* oldTree = manager.current()->find("Tree");
    // The raw pointer dangles once the old scene is gone. The Ref turns false instead, so it can
    // be asked on both sides of the swap.
    Ref<Object> oldRef(oldTree);

    auto load = manager.loadSceneAsync("Meadow");
    // Set before the first step; otherwise the load could go on to activate the scene within the
    // loop.
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        manager.step();
        progress.push_back(load->progress());
    }
    // One value per step: 0.3 after the first, 0.9 after the second, then three more steps in
    // which it waits.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_TRUE(oldRef) << "the old scene runs until the swap";
    EXPECT_FALSE(load->isDone());
    load->allowSceneActivation = true;
    // One step after permission is enough to finish, swap the scenes and destroy the old one.
    manager.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_FALSE(oldRef);
    ASSERT_NE(manager.current()->find("Tree"), nullptr);

    // The capture starts before the failing load so that it is there when the message is logged.
    log::Capture capture;
    auto bad = manager.loadSceneAsync("Nowhere");
    Scene* before = manager.current();
    manager.step();
    EXPECT_TRUE(bad->failed());
    EXPECT_EQ(manager.current(), before) << "a refused scene changes nothing";
    EXPECT_TRUE(capture.contains("scenes/Nowhere.json: no such scene"));
}
