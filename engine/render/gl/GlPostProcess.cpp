/*
 * Owns the offscreen targets a scene is drawn into and turns them into the final picture. init()
 * builds the programs and settles the colour format, so it comes before the first begin(), which
 * allocates targets and returns the framebuffer for the scene. finish() then resolves
 * multisampling, blurs a quarter-size bloom image and draws the result into the caller's target.
 * It works with the sizes and textures left by the last begin(), and these persist between frames
 * until the size or sample count changes.
 */
#include "engine/render/gl/GlPostProcess.h"

#include <algorithm>

namespace frost::gl {
namespace {

// init() points the samplers at these units once and finish() binds textures to the same ones, so
// both must agree. The bloom program reads its source from the scene unit too.
constexpr int kSceneUnit = 0, kDepthUnit = 3, kBloomUnit = 4;

GLuint colorTexture(GLenum format, int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The null pointer allocates storage without filling it. Clamping to the edge makes samples
    // beyond the border repeat the edge pixel instead of wrapping to the opposite side.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, GL_RGBA,
                 format == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

bool GlPostProcess::init(std::string& error) {
    ShaderTarget target = currentShaderTarget();
    if (!bloom_.build(ProgramId::Bloom, target, error) ||
        !post_.build(ProgramId::Post, target, error))
        return false;
    // glUniform calls write to the program in use, so each program is made current before its
    // samplers are set. The values stay with the program, which is why no frame sets them again.
    glUseProgram(bloom_.id());
    glUniform1i(bloom_.uniform("u_source"), kSceneUnit);
    bloomMode_ = bloom_.uniform("u_mode");
    bloomThreshold_ = bloom_.uniform("u_threshold");
    glUseProgram(post_.id());
    glUniform1i(post_.uniform("u_scene"), kSceneUnit);
    glUniform1i(post_.uniform("u_depth"), kDepthUnit);
    glUniform1i(post_.uniform("u_bloom"), kBloomUnit);
    post0_ = post_.uniform("u_post0");
    post1_ = post_.uniform("u_post1");
    post2_ = post_.uniform("u_post2");
    dof_ = post_.uniform("u_dof");
    glUseProgram(0);
    // ES 3.0 renders to half floats only with an extension; else 8 bits.
    if (target == ShaderTarget::Es30 && !epoxy_has_gl_extension("GL_EXT_color_buffer_float"))
        colorFormat_ = GL_RGBA8;
    return true;
}

GlPostProcess::~GlPostProcess() {
    release();
}

// GL ignores name 0 when deleting, so this also works when no multisampled targets exist. Zeroing
// the names makes a second call harmless, and zeroing the sizes makes the next ensureTargets()
// allocate again.
void GlPostProcess::release() {
    glDeleteFramebuffers(1, &sceneFramebuffer_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteTextures(1, &sceneDepth_);
    glDeleteFramebuffers(1, &msFramebuffer_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    glDeleteFramebuffers(2, bloomFramebuffer_);
    glDeleteTextures(2, bloomTexture_);
    sceneFramebuffer_ = sceneColor_ = sceneDepth_ = msFramebuffer_ = msColor_ = msDepth_ = 0;
    bloomFramebuffer_[0] = bloomFramebuffer_[1] = bloomTexture_[0] = bloomTexture_[1] = 0;
    width_ = height_ = samples_ = 0;
}

void GlPostProcess::ensureTargets(int width, int height, int samples) {
    if (width == width_ && height == height_ && samples == samples_) return;
    release();
    // Stored only after release(), which zeroes all three.
    width_ = width;
    height_ = height;
    samples_ = samples;
    sceneColor_ = colorTexture(colorFormat_, width, height);
    // Depth is a texture, not a renderbuffer, because the post pass samples it. Filtering stays at
    // nearest since ES 3.0 treats a linearly filtered depth texture without comparison as
    // incomplete.
    glGenTextures(1, &sceneDepth_);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &sceneFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
    // The multisampled buffers use the same formats as the scene textures, which the resolving
    // blit in finish() needs, for depth above all.
    if (samples > 1) {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat_, width, height);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &msFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    }
    // A 1920×1080 scene gets 480×270 bloom targets, a sixteenth of the pixels. The minimum of 1
    // keeps the size valid when a side is under four pixels.
    bloomWidth_ = std::max(1, width / 4);
    bloomHeight_ = std::max(1, height / 4);
    // Two targets, because a pass must not read the texture it is rendering into.
    for (int i = 0; i < 2; ++i) {
        bloomTexture_[i] = colorTexture(colorFormat_, bloomWidth_, bloomHeight_);
        glGenFramebuffers(1, &bloomFramebuffer_[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffer_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               bloomTexture_[i], 0);
    }
}

// Only hands back the framebuffer: binding it, setting the viewport and clearing are left to the
// caller. Allocating new targets also changes the framebuffer binding.
GLuint GlPostProcess::begin(int width, int height, int samples) {
    ensureTargets(width, height, samples);
    return samples > 1 ? msFramebuffer_ : sceneFramebuffer_;
}

// Call after begin(), once the scene is drawn. The target may differ in size from the scene, as
// with a reduced render scale; the last pass then stretches the picture to fit.
void GlPostProcess::finish(const PostSettings& s, GLuint target, int targetWidth, int targetHeight,
                           GLuint emptyVao, GlState& state) {
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFramebuffer_);
        // Resolves colour and depth together, since the post pass samples both. The rectangles
        // match because a multisampled source cannot be scaled, and depth allows only nearest
        // filtering.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        // The blit bound framebuffers behind the cache's back; the counts stay.
        GlState counts = state;
        state.reset();
        state.drawCalls = counts.drawCalls;
        state.triangles = counts.triangles;
        // The 2 accounts for the framebuffer binds made directly above.
        state.stateChanges = counts.stateChanges + 2;
    }
    // The bloom targets are never cleared, so each pass has to overwrite them completely, which
    // blending or a depth test could prevent.
    state.depthTest(false);
    state.depthWrite(false);
    state.blend(false);
    state.cullFace(false);
    // Core profiles refuse to draw without a vertex array bound, even one that supplies no
    // attributes.
    state.bindVertexArray(emptyVao);
    bool bloom = s.bloomIntensity > 0.001f;
    if (bloom) {
        state.useProgram(bloom_.id());
        glUniform1f(bloomThreshold_, s.bloomThreshold);
        state.viewport(0, 0, bloomWidth_, bloomHeight_);
        // Bright part into 0, blur across into 1, blur up and down back into 0.
        const GLuint sources[3] = {sceneColor_, bloomTexture_[0], bloomTexture_[1]};
        const GLuint targets[3] = {bloomFramebuffer_[0], bloomFramebuffer_[1],
                                   bloomFramebuffer_[0]};
        // The pass number doubles as the shader's mode: 0 extracts, 1 and 2 blur. The result ends
        // in texture 0, the one the post pass binds.
        for (int pass = 0; pass < 3; ++pass) {
            state.bindFramebuffer(targets[pass]);
            state.bindTexture(kSceneUnit, sources[pass]);
            glUniform1i(bloomMode_, pass);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++state.drawCalls;
        }
    }
    state.bindFramebuffer(target);
    state.viewport(0, 0, targetWidth, targetHeight);
    state.useProgram(post_.id());
    state.bindTexture(kSceneUnit, sceneColor_);
    state.bindTexture(kDepthUnit, sceneDepth_);
    state.bindTexture(kBloomUnit, bloomTexture_[0]);
    // When bloom was skipped, its texture still holds whatever was there before, so an intensity
    // of 0 is sent to keep it out of the picture.
    glUniform4f(post0_, s.fxaa ? 1.0f : 0.0f, bloom ? s.bloomIntensity : 0.0f,
                s.chromaticAberration, s.vignette);
    glUniform4f(post1_, s.exposure, s.contrast, s.saturation, s.depthOfField ? 1.0f : 0.0f);
    glUniform4f(post2_, s.colorFilter.r, s.colorFilter.g, s.colorFilter.b, 0.0f);
    // Blur in pixels = f² / (N · sensor) · picture height · |1/S − 1/d| (thin lens, metres).
    float f = s.focalLength * 0.001f;
    // With a 50 mm lens at f/5.6, a 24 mm sensor and 1080 rows, this is 0.0025 / 0.1344 × 1080,
    // about 20. Focused at 10 m, a point 5 m away gets 20 × |0.1 − 0.2|, or 2 pixels. The rows are
    // those of the scene target, not of the final one.
    float lens = f * f / (std::max(s.aperture, 0.5f) * s.sensorHeight * 0.001f) *
                 static_cast<float>(height_);
    // The floor on focus distance keeps 1/S finite, as the floor on aperture does for the division
    // above. The clip distances accompany the depth texture, whose values are not linear in
    // distance under a perspective projection.
    glUniform4f(dof_, std::max(s.focusDistance, 0.1f), lens, s.nearClip, s.farClip);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++state.drawCalls;
    ++state.triangles;
}

}  // namespace frost::gl
