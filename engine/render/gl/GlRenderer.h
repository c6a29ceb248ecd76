// The OpenGL 3.3 core / OpenGL ES 3.0 renderer. Create it with the window's
// context current and destroy it before the context goes. Each frame:
// FrameBuilder gathers the scene on the CPU, then the reflection probes' cube
// faces that are due (ProbeScheduler), one shadow pass for the
// strongest shadowed directional light, the camera pass (instanced batches),
// the outlined renderers, the sky behind everything, sorted particle
// billboards, and either the post pass (GlPostProcess, which also upsamples)
// or an upscale when the render scale is below 1.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/FrameBuilder.h"
#include "engine/render/gl/FramePacer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlPostProcess.h"
#include "engine/render/gl/GlProbeCubes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/render/gl/ProbeScheduler.h"

#include <memory>
#include <string>

namespace frost::gl {

class GlRenderer final : public Renderer {
  public:
    // Null (and the reason in `error`) when a shader does not build.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    void render(Scene& scene, int width, int height) override;
    bool readPixels(PixelImage& out) override;
    const RenderStats& stats() const override { return stats_; }
    const char* name() const override { return "opengl"; }

    // Draws `camera` (not necessarily the main one) into an offscreen
    // width × height picture at full resolution, cleared fully transparent
    // and without the sky when asked; rows bottom-up like readPixels.
    bool renderCamera(Scene& scene, const Camera& camera, int width, int height, bool transparent,
                      PixelImage& out);

    // Frame pacing off: tools and benchmarks that want every frame at once.
    void setPacing(bool on) { pacing_ = on; }
    const FrameData& lastFrame() const { return frame_; }
    // The probe whose cube the last frame's reflections sampled, if any.
    const ReflectionProbe* sampledProbe() const { return sampledProbe_; }
    // Size the last frame was drawn at before any upscale.
    int renderWidth() const { return renderWidth_; }
    int renderHeight() const { return renderHeight_; }

  private:
    GlRenderer() = default;
    bool init(std::string& error);
    void draw(Scene& scene, const Camera* camera, GLuint target, int width, int height,
              bool transparent);
    void uploadFrame();
    void uploadInstances(const std::vector<InstanceData>& instances);
    void drawProbes();
    void drawShadows();
    void drawBatches(const std::vector<Batch>& batches, GLint baseLocation, GLint animationLocation,
                     GLint glossLocation);
    void drawSky();
    void drawSilhouettes();
    void drawParticles();
    void ensureShadowMap(int resolution);
    void ensureScaledTarget(int width, int height);

    FrameBuilder builder_;
    FrameData frame_;
    GlState state_;
    GlMeshCache meshes_;
    FramePacer pacer_;
    GlUiRenderer ui_;
    GlPostProcess post_;
    ProbeScheduler probes_;
    GlProbeCubes cubes_;
    std::vector<ProbeFace> probeFaces_;
    ProbeScene probeScene_;
    const ReflectionProbe* sampledProbe_ = nullptr;
    GlProgram mesh_, shadow_, sky_, particle_;
    GLint meshBase_ = -1, meshAnimation_ = -1, meshGloss_ = -1, meshRim_ = -1, meshSparkle_ = -1,
          meshSilhouette_ = -1, meshReflection_ = -1;
    GLint shadowBase_ = -1, shadowAnimation_ = -1, shadowViewProj_ = -1;

    GLuint frameBlock_ = 0;
    GLuint instanceTexture_ = 0;
    int instanceRows_ = 0;
    std::vector<float> instanceStaging_;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    int shadowResolution_ = 0;
    GLuint scaledFramebuffer_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
    int scaledWidth_ = 0, scaledHeight_ = 0;
    GLint screenFramebuffer_ = 0;
    int width_ = 0, height_ = 0, renderWidth_ = 0, renderHeight_ = 0;
    uint64_t frames_ = 0;
    bool pacing_ = true;
    RenderStats stats_;
};

}  // namespace frost::gl
