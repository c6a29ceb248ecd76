// Post-processing: the scene drawn in linear light into a half-float target
// (multisampled when asked), bloom at a quarter size, and one pass that maps
// it to the display with anti-aliasing, depth of field, chromatic aberration,
// grading and vignette, stretching a smaller picture to the window on the way.
#pragma once

#include "engine/render/gl/FrameData.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"

#include <string>

namespace frost::gl {

class GlPostProcess {
  public:
    bool init(std::string& error);
    // What a linear-light colour target can be on this device.
    GLenum colorFormat() const { return colorFormat_; }
    ~GlPostProcess();

    // The framebuffer the scene draws into, width × height with `samples`.
    GLuint begin(int width, int height, int samples);
    // Resolves the scene and draws the finished picture into `target`.
    void finish(const PostSettings& settings, GLuint target, int targetWidth, int targetHeight,
                GLuint emptyVao, GlState& state);

  private:
    void ensureTargets(int width, int height, int samples);
    void release();

    GlProgram bloom_, post_;
    GLint bloomMode_ = -1, bloomThreshold_ = -1;
    GLint post0_ = -1, post1_ = -1, post2_ = -1, dof_ = -1;
    GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // textures
    GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;           // renderbuffers
    GLuint bloomFramebuffer_[2] = {}, bloomTexture_[2] = {};
    int width_ = 0, height_ = 0, samples_ = 0, bloomWidth_ = 0, bloomHeight_ = 0;
    GLenum colorFormat_ = GL_RGBA16F;
};

}  // namespace frost::gl
