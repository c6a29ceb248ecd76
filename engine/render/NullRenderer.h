// The renderer of headless runs: accepts every frame and draws nothing.
#pragma once

#include "engine/render/Renderer.h"

namespace frost {

class NullRenderer final : public Renderer {
  public:
    void render(Scene& scene, int width, int height) override;
    bool readPixels(PixelImage& out) override;
    const RenderStats& stats() const override { return stats_; }
    const char* name() const override { return "null"; }

    uint64_t framesRendered() const { return frames_; }

    // Off: frames leave the UI alone; whoever hit-tests it (the event system,
    // a tap's check) lays it out first. Headless games have no one to show it to.
    bool layoutUi = true;

  private:
    RenderStats stats_;
    uint64_t frames_ = 0;
};

}  // namespace frost
