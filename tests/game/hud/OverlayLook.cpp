// The overlay over a game in progress as the window shows it: level 0 drawn by
// the GL renderer in an offscreen window, landscape and portrait, by day and at
// night, with a shotgun's ammunition and a sprint countdown in the pickups
// column. The bar's texts must be where the layout puts them and stand out
// from what lies behind them. SNOWBALL_OVERLAY_IMAGES=folder keeps the pictures.
// And, headless, friends' records travelling from the games service to the bar.
#include "app/GameSession.h"
#include "engine/app/WindowHost.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/GameCameraScript.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/WeaponScript.h"
#include "game/ui/menu/MenuScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using frost::Vec2;

constexpr int kFrames = 80;
// Only the last frames are drawn: the game runs all of them, and the picture
// needs a few drawn ones before it for the reflection probes to fill.
constexpr int kDrawnFrames = 12;

struct Box {
    Vec2 lo{-1}, hi{-1};
    bool found = false;
    std::string text;
    bool overflows = true;
};

struct Look {
    frost::PixelImage image;
    Box score, presents, gameTime, ammo, effect;
    float overlayAlpha = 0;
};

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance of a pixel, as contrast ratios use it.
float Luminance(const uint8_t* p) {
    return 0.2126f * Linear(p[0] / 255.0f) + 0.7152f * Linear(p[1] / 255.0f) +
           0.0722f * Linear(p[2] / 255.0f);
}

// The contrast between the glyphs and what lies behind them inside a text's
// box: the brightest or darkest few pixels against the middle one.
struct Contrast {
    float ratio = 0;
    float glyphShare = 0;  // of the box's pixels
};

Contrast Measure(const frost::PixelImage& image, const Box& box) {
    std::vector<float> l;
    int x0 = std::max(0, static_cast<int>(box.lo.x)),
        x1 = std::min(image.width, static_cast<int>(box.hi.x));
    int y0 = std::max(0, static_cast<int>(box.lo.y)),
        y1 = std::min(image.height, static_cast<int>(box.hi.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            l.push_back(Luminance(
                &image.rgba[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4]));
    if (l.empty()) return {};
    std::vector<float> sorted = l;
    std::sort(sorted.begin(), sorted.end());
    float median = sorted[sorted.size() / 2];
    float bright = sorted[sorted.size() * 97 / 100], dark = sorted[sorted.size() * 3 / 100];
    Contrast c;
    c.ratio = std::max((bright + 0.05f) / (median + 0.05f), (median + 0.05f) / (dark + 0.05f));
    size_t glyphs = 0;
    for (float v : l)
        if ((v + 0.05f) / (median + 0.05f) > 2.0f || (median + 0.05f) / (v + 0.05f) > 2.0f)
            ++glyphs;
    c.glyphShare = static_cast<float>(glyphs) / static_cast<float>(l.size());
    return c;
}

Look RunLevel0(int width, int height, float timeOfDay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    snowball::GameOptions options;
    options.level = "0";
    options.seed = 5;
    options.timeOfDay = timeOfDay;
    options.width = width;
    options.height = height;
    options.frames = kFrames;
    options.dataDir = (std::filesystem::temp_directory_path() / "snowball-overlay-look").string();

    Look look;
    std::string error;
    auto host = frost::WindowHost::create({"overlay", width, height, false}, error);
    EXPECT_TRUE(host) << error;
    if (!host) return look;
    auto renderer = frost::gl::GlRenderer::create(error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return look;
    renderer->setPacing(false);
    // The overlay over a game in progress: the menu stays out of the picture.
    VELKT::UI::Menu::MenuScript::stayHidden = true;
    snowball::GameSession session(options);
    EXPECT_TRUE(session.open(error)) << error;

    uint64_t frame = 0;
    host->onRender = [&](int w, int h) {
        if (frame + kDrawnFrames < static_cast<uint64_t>(kFrames)) return;
        frost::Scene& scene = *session.scenes().current();
        renderer->render(scene, w, h);
        if (frame + 1 < static_cast<uint64_t>(kFrames)) return;
        renderer->readPixels(look.image);
        frost::UiSystem& ui = frost::UiSystem::of(scene);
        auto box = [&](const char* path, Box& out) {
            frost::Object* o = scene.find(path);
            if (!o || !o->activeInHierarchy()) return;
            out.found = ui.screenRect(*o, out.lo, out.hi);
            if (auto* t = o->getComponent<frost::Text>()) {
                out.text = t->text;
                out.overflows = t->lines().overflows;
            }
        };
        box("Overlay/TopBar/Score", look.score);
        box("Overlay/TopBar/Presents", look.presents);
        box("Overlay/TopBar/GameTime", look.gameTime);
        if (frost::Object* column = scene.find("Overlay/Pickups"))
            for (frost::Object* panel : column->children()) {
                Box& b = panel->name().find("Ammo") != std::string::npos ? look.ammo : look.effect;
                b.found = ui.screenRect(*panel, b.lo, b.hi);
            }
        if (frost::Object* root = scene.find("Overlay"))
            look.overlayAlpha = root->getComponent<frost::CanvasGroup>()->alpha;
    };
    for (frame = 0; frame < static_cast<uint64_t>(kFrames); ++frame) {
        frost::Scene& scene = *session.scenes().current();
        if (frame == 2) {
            // A game in progress: some score, a shotgun picked up, a sprint running.
            auto* tree = VELKT::LevelManagementScript::christmasTree.get();
            tree->AddScore(1250);
            tree->santa->Gun(VELKT::WeaponType::ShotGun)->AddAmmo(24);
            tree->WeaponPickedUp(VELKT::WeaponType::ShotGun);
            tree->EffectPickedUp(VELKT::PickupEffectType::Sprint, 10);
        }
        host->loop().frame(scene, 1.0f / 60.0f);
        if (!session.afterFrame(frame + 1)) break;
        session.scenes().step();
    }
    host->onRender = nullptr;
    renderer.reset();
    if (const char* folder = std::getenv("SNOWBALL_OVERLAY_IMAGES");
        folder && !look.image.empty()) {
        std::string name = std::string(width > height ? "overlay-landscape" : "overlay-portrait") +
                           (timeOfDay > 0.25f && timeOfDay < 0.75f ? "-day" : "-night") + ".png";
        EXPECT_TRUE(frost::writePng(std::string(folder) + "/" + name, look.image, error)) << error;
    }
    return look;
}

void ExpectReadableBar(const Look& look, int width, int height) {
    ASSERT_FALSE(look.image.empty());
    EXPECT_FLOAT_EQ(look.overlayAlpha, 1.0f);
    struct Expect {
        const char* name;
        const Box& box;
        float left, right;  // where the box's centre may lie, as fractions of the width
        const char* prefix;
    } texts[] = {
        {"score", look.score, 0.0f, 0.45f, "Score: "},
        {"presents", look.presents, 0.3f, 0.7f, "Presents: "},
        {"game time", look.gameTime, 0.55f, 1.0f, "Time: "},
    };
    for (const Expect& e : texts) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.box.found);
        EXPECT_EQ(e.box.text.rfind(e.prefix, 0), 0u) << e.box.text;
        EXPECT_FALSE(e.box.overflows)
            << e.box.text;  // fits its box, so it cannot run into its neighbour
        float cx = (e.box.lo.x + e.box.hi.x) / 2 / static_cast<float>(width);
        EXPECT_GE(cx, e.left);
        EXPECT_LE(cx, e.right);
        EXPECT_GT(e.box.lo.y, 0.85f * static_cast<float>(height));  // in the bar along the top
        Contrast c = Measure(look.image, e.box);
        EXPECT_GT(c.ratio, 3.0f);
        EXPECT_GT(c.glyphShare, 0.02f);  // letters are drawn there
        EXPECT_LT(c.glyphShare, 0.5f);   // and not a solid block
    }
    EXPECT_LE(look.score.hi.x, look.presents.lo.x);
    EXPECT_LE(look.presents.hi.x, look.gameTime.lo.x);
    EXPECT_TRUE(look.ammo.found);
    EXPECT_TRUE(look.effect.found);
    EXPECT_NE(look.score.text, "Score: 0");
}

TEST(OverlayLook, TheBarReadsOverLevel0InBothShapesByDayAndAtNight) {
    struct Case {
        int width, height;
        float timeOfDay;
    } cases[] = {{1280, 720, 0.5f}, {1280, 720, 0.0f}, {720, 1280, 0.5f}, {720, 1280, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.timeOfDay);
        Look look = RunLevel0(c.width, c.height, c.timeOfDay);
        ExpectReadableBar(look, c.width, c.height);
    }
}

}  // namespace

namespace {

// A headless level 0 signed in to the local games service: the friends' records
// the level asks for at the start reach the camera, and passing the first one
// announces that friend under the bar.
TEST(OverlayRecords, TheLevelHandsFriendsRecordsToTheOverlayThatAnnouncesTheFirstPassed) {
    snowball::GameOptions options;
    options.headless = true;
    options.level = "0";
    options.seed = 9;
    options.dataDir =
        (std::filesystem::temp_directory_path() / "snowball-overlay-records").string();
    std::filesystem::remove_all(options.dataDir);
    snowball::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.open(error)) << error;
    frost::FrameLoop loop;
    VELKT::LevelManagementScript* tree = nullptr;
    uint64_t frame = 0;
    auto step = [&] {
        frost::Scene& scene = *session.scenes().current();
        loop.frame(scene, 1.0f / 60.0f);
        session.afterFrame(++frame);
        session.scenes().step();
        tree = VELKT::LevelManagementScript::christmasTree.get();
    };
    auto records = [&]() -> std::deque<VELKT::Services::UserHighScore>* {
        if (!tree || !tree->gameCamera || !tree->gameCamera->ScoresToBeat) return nullptr;
        return &*tree->gameCamera->ScoresToBeat;
    };
    while (frame < 600 && !records()) step();
    ASSERT_NE(records(), nullptr) << "no friends' scores reached the camera";
    ASSERT_FALSE(records()->empty());
    VELKT::Services::UserHighScore first = records()->front();
    ASSERT_TRUE(first.Scores && first.User);
    tree->AddScore(*first.Scores + 1);
    for (int i = 0; i < 10; ++i) step();
    frost::Object* panel = session.scenes().current()->find("Overlay/Beaten");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    auto* name =
        session.scenes().current()->find("Overlay/Beaten/Name")->getComponent<frost::Text>();
    EXPECT_EQ(name->text, first.User->Name);
}

}  // namespace
