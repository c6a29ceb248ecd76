// The weapon icons are pictures of the six gun models: drawn offscreen once,
// each shows its gun side on (the long guns long and low) on a clear
// background, and no two are alike.
#include "app/ComponentRegistration.h"
#include "app/WeaponIcons.h"
#include "engine/app/WindowHost.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The box starts inside out, with minimums of 1048576 and maximums of -1, so the first opaque
// pixel sets all four bounds. With no opaque pixel it stays that way and opaque stays 0.
struct Coverage {
    int opaque = 0;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

// Rows lie one after another with four bytes a pixel, alpha last, and a pixel counts once its
// alpha passes 128. In an icon 64 wide, pixel (2, 1) has its alpha at (64 + 2) * 4 + 3 = 267.
Coverage Measure(const snowball::WeaponIcon& icon) {
    Coverage c;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            if (icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4 + 3] > 128) {
                ++c.opaque;
                c.minX = std::min(c.minX, x);
                c.maxX = std::max(c.maxX, x);
                c.minY = std::min(c.minY, y);
                c.maxY = std::max(c.maxY, y);
            }
    return c;
}

TEST(WeaponIcons, EachGunIsDrawnFromItsModelOnAClearBackground) {
    // Must come before the window host is created, since SDL reads it when its video starts. The
    // final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    snowball::registerAllComponents();
    std::string error;
    auto host = frost::WindowHost::create({"weapon icons", 64, 64, false}, error);
    ASSERT_TRUE(host) << error;
    auto renderer = frost::gl::GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    std::vector<snowball::WeaponIcon> icons;
    EXPECT_EQ(snowball::renderWeaponIcons(*renderer, &icons), 6);
    ASSERT_EQ(icons.size(), 6u);
    for (size_t i = 0; i < icons.size(); ++i) {
        const snowball::WeaponIcon& icon = icons[i];
        SCOPED_TRACE(icon.sprite);
        const frost::Sprite* sprite = frost::UiSprites::find(icon.sprite);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size, frost::Vec2(icon.width, icon.height));
        EXPECT_EQ(icon.rgba[3], 0) << "a clear corner";
        Coverage c = Measure(icon);
        int area = icon.width * icon.height;
        // For a 128 by 64 icon the area is 8192, so between 410 and 6143 pixels must be opaque.
        EXPECT_GT(c.opaque, area / 20) << "the gun fills a good part of its icon";
        EXPECT_LT(c.opaque, area * 3 / 4) << "and is not a block";
        bool longGun = icon.sprite == "hud/shotgun" || icon.sprite == "hud/machinegun" ||
                       icon.sprite == "hud/sniper";
        if (longGun) {
            EXPECT_GT(c.maxX - c.minX, 2 * (c.maxY - c.minY)) << "side on: long, low";
        }
        // Comparing with the earlier icons alone still covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(icon.rgba, icons[j].rgba) << icons[j].sprite;
    }
    renderer.reset();  // before its context
}

}  // namespace
