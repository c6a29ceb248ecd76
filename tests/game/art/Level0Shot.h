// Level 0 drawn by the GL renderer in an offscreen window after a few frames
// of 1/60 s: at a day fraction, a window size and a quality level, with a hook
// that may place the camera before the last frame is drawn.
#pragma once

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "engine/app/WindowHost.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/ui/menu/MenuScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace level0_shot {

using frost::Vec3;

struct Options {
    float timeOfDay = 0.5f;
    int width = 320, height = 180;
    int quality = -1;  // -1: as a first start sets it
    int frames = 20;
    uint64_t seed = 11;
    // Runs after the frames, before the picture is drawn once more.
    std::function<void(frost::Scene&, frost::Camera&)> beforeShot;
};

struct Picture {
    frost::PixelImage image;  // rows bottom-up, as GL reads them
    frost::Mat4 viewProj{1.0f};
    Vec3 santa{0.0f}, tree{0.0f};
    int drawCalls = 0;
    int fogVolumes = 0;  // drawn in the last frame
    frost::gl::PostSettings post;

    Vec3 at(int x, int y) const {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                        static_cast<size_t>(x)) *
                                       4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    static float luminance(Vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    // Mean colour of the rectangle [x0, x1) × [y0, y1), in fractions of the picture (y up).
    Vec3 mean(float x0, float y0, float x1, float y1) const {
        Vec3 sum(0.0f);
        int n = 0;
        for (int y = int(y0 * image.height); y < int(y1 * image.height); ++y)
            for (int x = int(x0 * image.width); x < int(x1 * image.width); ++x)
                sum += at(x, y), ++n;
        return n ? sum / float(n) : sum;
    }
    // Where a world point lands, in pixels (y up); z < 0 when behind the camera.
    Vec3 project(Vec3 world) const {
        frost::Vec4 c = viewProj * frost::Vec4(world, 1.0f);
        if (c.w <= 0) return Vec3(-1, -1, -1);
        return Vec3((c.x / c.w * 0.5f + 0.5f) * float(image.width),
                    (c.y / c.w * 0.5f + 0.5f) * float(image.height), 1);
    }
    bool inView(Vec3 world) const {
        Vec3 p = project(world);
        return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < float(image.width) &&
               p.y < float(image.height);
    }
};

inline void keep(const frost::PixelImage& image, const std::string& name) {
    // FROST_TEST_IMAGES=folder keeps the pictures, to look at.
    if (const char* folder = std::getenv("FROST_TEST_IMAGES")) {
        std::string error;
        frost::writePng(std::string(folder) + "/" + name + ".png", image, error);
    }
}

// Santa's red; and the tree's green, teal under blue moonlight: green over red,
// never far under blue.
inline bool Red(Vec3 c) {
    return c.r > 0.2f && c.r > c.g * 1.5f && c.r > c.b * 1.3f;
}
inline bool Green(Vec3 c) {
    return c.g > c.r + 0.04f && c.g > c.b - 0.03f;
}

inline Picture shoot(const Options& o, const std::string& name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    snowball::GameOptions cl;
    cl.level = "0";
    cl.seed = o.seed;
    cl.timeOfDay = o.timeOfDay;
    cl.width = o.width;
    cl.height = o.height;
    cl.frames = o.frames + 1;
    // One folder per picture and process: ctest runs the cases and their ES runs side by side.
    cl.dataDir = (std::filesystem::temp_directory_path() /
                  ("snowball-art-shot-" + name + "-" + std::to_string(::getpid())))
                     .string();
    std::filesystem::remove_all(cl.dataDir);

    Picture picture;
    std::string error;
    auto host = frost::WindowHost::create({"level 0", o.width, o.height, false}, error);
    EXPECT_TRUE(host) << error;
    if (!host) return picture;
    auto renderer = frost::gl::GlRenderer::create(error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return picture;
    renderer->setPacing(false);
    // The pictures judge the level itself: no menu or loading cover over it.
    VELKT::UI::Menu::MenuScript::stayHidden = true;
    snowball::GameSession session(cl);
    EXPECT_TRUE(session.open(error)) << error;
    if (o.quality >= 0) VELKT::LevelManagementScript::ApplyGraphicsSettings(o.quality);
    // The strings load on a thread: wait for them so a loaded machine shoots the same frame.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !frost::LocalizationSystem::main().isInitialized() &&
         std::chrono::steady_clock::now() < until;) {
        frost::MainThreadQueue::main().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    host->onRender = [&](int width, int height) {
        if (frost::Scene* scene = session.scenes().current())
            renderer->render(*scene, width, height);
    };
    for (int frame = 0; frame < o.frames; ++frame) {
        host->loop().frame(*session.scenes().current(), 1.0f / 60.0f);
        if (!session.afterFrame(static_cast<uint64_t>(frame) + 1)) break;
        session.scenes().step();
    }
    host->onRender = nullptr;
    frost::Scene& scene = *session.scenes().current();
    frost::Camera* camera = frost::Camera::main(scene);
    EXPECT_TRUE(camera);
    if (!camera) return picture;
    // These pictures judge the 3D frame: the overlay stays out of them.
    if (frost::Object* overlay = scene.find("Overlay")) overlay->setActive(false);
    if (o.beforeShot) o.beforeShot(scene, *camera);
    renderer->render(scene, o.width, o.height);
    EXPECT_TRUE(renderer->readPixels(picture.image));
    picture.drawCalls = renderer->stats().drawCalls;
    picture.fogVolumes = static_cast<int>(renderer->lastFrame().block.effects.x);
    picture.post = renderer->lastFrame().post;
    float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
    picture.viewProj = camera->projectionMatrix(aspect) * camera->viewMatrix();
    if (auto* tree = VELKT::LevelManagementScript::christmasTree.get()) {
        picture.tree = tree->object().position();
        if (tree->santa) picture.santa = tree->santa->object().position();
    }
    renderer.reset();
    keep(picture.image, name);
    return picture;
}

}  // namespace level0_shot
