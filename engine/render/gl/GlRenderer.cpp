/*
 * Draws a scene, either to the host's framebuffer with the UI on top or through a given camera
 * into an image. Both ways go through draw(), which builds the frame's data, uploads it, and then
 * draws shadows, meshes, silhouettes, sky and particles in that order. Reflection probes are
 * refreshed first, and only for the screen's frames. The uniform block and the instance texture
 * are shared by the probe and scene passes, so each pass must upload its own contents before
 * drawing. State goes through a cache where possible, and the cache has to be told to forget after
 * GL is called directly.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace frost::gl {
namespace {

// init() writes these units into the samplers once, and draw() must bind the matching textures to
// the same units.
constexpr int kInstanceUnit = 1;
constexpr int kShadowUnit = 2;
constexpr int kProbeUnit = 5;

// Measures time on the CPU only. GL commands may still be waiting for the GPU when the clock is
// read.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // On failure the unique_ptr destroys the half-built renderer, so the destructor also has to
    // cope with an init() that stopped early.
    if (!r->init(error)) return nullptr;
    return r;
}

bool GlRenderer::init(std::string& error) {
    ShaderTarget target = currentShaderTarget();
    for (auto [program, id] :
         {std::pair{&mesh_, ProgramId::Mesh}, std::pair{&shadow_, ProgramId::Shadow},
          std::pair{&sky_, ProgramId::Sky}, std::pair{&particle_, ProgramId::Particle}})
        if (!program->build(id, target, error)) return false;

    // glUniform calls act on the program in use, so each program is made current before its
    // samplers are set. The values stay with the program, which is why drawing never sets the
    // units again.
    glUseProgram(mesh_.id());
    glUniform1i(mesh_.uniform("u_instances"), kInstanceUnit);
    glUniform1i(mesh_.uniform("u_shadowMap"), kShadowUnit);
    glUniform1i(mesh_.uniform("u_probe"), kProbeUnit);
    meshReflection_ = mesh_.uniform("u_reflection");
    meshBase_ = mesh_.uniform("u_instanceBase");
    meshAnimation_ = mesh_.uniform("u_animation");
    meshGloss_ = mesh_.uniform("u_gloss");
    meshRim_ = mesh_.uniform("u_rim");
    meshSparkle_ = mesh_.uniform("u_sparkle");
    meshSilhouette_ = mesh_.uniform("u_silhouette");
    glUseProgram(shadow_.id());
    glUniform1i(shadow_.uniform("u_instances"), kInstanceUnit);
    shadowBase_ = shadow_.uniform("u_instanceBase");
    shadowAnimation_ = shadow_.uniform("u_animation");
    shadowViewProj_ = shadow_.uniform("u_lightViewProj");
    glUseProgram(0);

    glGenBuffers(1, &frameBlock_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_STREAM_DRAW);

    glGenTextures(1, &instanceTexture_);
    glBindTexture(GL_TEXTURE_2D, instanceTexture_);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete. Nearest also keeps neighbouring instances' values from being blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes. The sky and the post pass borrow this one.
    glGenVertexArrays(1, &emptyVao_);

    // Particles: a unit quad's corners, and per-instance position/size and colour.
    static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleCorners_);
    glGenBuffers(1, &particleInstances_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must
    // be bound before attributes 1 and 2 are described.
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    // A divisor of 1 moves the attribute on once per particle, so all four corners share the same
    // values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(sizeof(Vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    if (!post_.init(error)) return false;
    cubes_.setFormat(post_.colorFormat());
    // Probe requests now wait for their cube to be drawn.
    ReflectionProbe::setBackendRenders(true);
    // A one-texel map gives the shadow sampler a real depth texture to bind before any scene has
    // asked for shadows.
    ensureShadowMap(1);
    // GL keeps errors until they are read, so this one check covers all the calls above, and also
    // an error left pending before init().
    GLenum e = glGetError();
    if (e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    // This switch belongs to the ReflectionProbe class and not to one renderer. With it left on,
    // probe requests would go on waiting for cubes nobody draws.
    ReflectionProbe::setBackendRenders(false);
    glDeleteBuffers(1, &frameBlock_);
    glDeleteTextures(1, &instanceTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleCorners_);
    glDeleteBuffers(1, &particleInstances_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    if (scaledFramebuffer_) {
        glDeleteFramebuffers(1, &scaledFramebuffer_);
        glDeleteRenderbuffers(1, &scaledColor_);
        glDeleteRenderbuffers(1, &scaledDepth_);
    }
}

// Reallocates the shadow map only when its size changes. It binds a texture and a framebuffer
// directly, so draw() calls it before resetting the state cache.
void GlRenderer::ensureShadowMap(int resolution) {
    if (resolution == shadowResolution_) return;
    if (!shadowTexture_) {
        glGenTextures(1, &shadowTexture_);
        glGenFramebuffers(1, &shadowFramebuffer_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the reference depth passes the test instead of
    // the stored depth, and linear filtering can then soften the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    // The framebuffer has depth and no colour, so GL must be told not to draw to or read from a
    // colour buffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
    shadowResolution_ = resolution;
}

// Keeps one off-screen colour and depth target for scenes drawn at a reduced size without
// post-processing. Any change of size gives the same renderbuffers new storage, and then the
// host's framebuffer is bound again.
void GlRenderer::ensureScaledTarget(int width, int height) {
    if (width == scaledWidth_ && height == scaledHeight_) return;
    if (!scaledFramebuffer_) {
        glGenFramebuffers(1, &scaledFramebuffer_);
        glGenRenderbuffers(1, &scaledColor_);
        glGenRenderbuffers(1, &scaledDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, scaledColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              scaledDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
    scaledWidth_ = width;
    scaledHeight_ = height;
}

void GlRenderer::render(Scene& scene, int width, int height) {
    // The host may draw into a framebuffer of its own instead of 0, so the current one is looked
    // up each frame. readPixels() later reads from it too.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFramebuffer_);
    width_ = width;
    height_ = height;
    draw(scene, nullptr, static_cast<GLuint>(screenFramebuffer_), width, height, false);
    // The UI is drawn after draw() has stretched the scene to full size, so a lower render scale
    // doesn't blur it.
    ui_.draw(scene, width, height);
    if (++frames_ % 600 == 0) meshes_.sweep();
    if (pacing_) pacer_.pace();
}

// Draws through one camera into a temporary framebuffer and copies the result to `out`, bottom row
// first. A bad size or an incomplete framebuffer returns false and leaves `out` untouched. The
// temporary objects are freed on success and failure alike.
bool GlRenderer::renderCamera(Scene& scene, const Camera& camera, int width, int height,
                              bool transparent, PixelImage& out) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFramebuffer_);
    GLuint framebuffer = 0, buffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              buffers[1]);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        draw(scene, &camera, framebuffer, width, height, transparent);
        out.width = width;
        out.height = height;
        out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        // Rows are packed without padding, whatever the host had set. With an alignment of 8, a
        // picture 3 pixels wide would use 16 bytes per row instead of 12 and overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, buffers);
    // draw() left the viewport at the picture's size. Before the first render() there is no screen
    // size to go back to.
    if (width_ > 0) glViewport(0, 0, width_, height_);
    return complete && glGetError() == GL_NO_ERROR;
}

// Runs one whole frame into `target`. The order matters: meshes and shadow storage come first,
// then the probes, then the upload of this frame's data, then shadows and the scene. A null camera
// means the screen's own frame, which may be drawn smaller and which updates the probes.
void GlRenderer::draw(Scene& scene, const Camera* camera, GLuint target, int width, int height,
                      bool transparent) {
    auto start = std::chrono::steady_clock::now();
    BuildOptions options;
    // Quality buys sharper and softer shadows.
    options.shadowResolution = QualitySettings::level() >= 3 ? 2048 : 1024;
    options.shadowTaps = QualitySettings::level() >= 4 ? 4 : 1;
    options.camera = camera;
    // A picture of a camera of its own is drawn at its full size.
    options.scaled = camera == nullptr;
    builder_.build(scene, width, height, options, frame_);
    stats_ = RenderStats{};
    stats_.buildMilliseconds = millisecondsSince(start);

    auto submit = std::chrono::steady_clock::now();
    // Uploads bind buffers behind the state cache's back: do them first.
    for (const Batch& b : frame_.batches) meshes_.get(b.mesh);
    for (const Batch& b : frame_.shadowBatches) meshes_.get(b.mesh);
    if (frame_.shadow.enabled) ensureShadowMap(frame_.shadow.resolution);
    // Adding a half rounds to the nearest pixel: a width of 1001 at scale 0.5 gives 500.5 + 0.5,
    // so 501. The floor of 1 avoids a target with no size.
    renderWidth_ =
        std::max(1, static_cast<int>(static_cast<float>(width) * frame_.renderScale + 0.5f));
    renderHeight_ =
        std::max(1, static_cast<int>(static_cast<float>(height) * frame_.renderScale + 0.5f));
    // Post-processing draws the scene in linear light and upsamples on its way out.
    bool post = frame_.post.enabled && frame_.hasCamera && !transparent;
    frame_.block.effects.y = post ? 1.0f : 0.0f;
    // Post-processing does its own stretching, so the separate scaled target is needed only
    // without it.
    bool scaled = !post && (renderWidth_ != width || renderHeight_ != height);
    if (scaled) ensureScaledTarget(renderWidth_, renderHeight_);
    state_.reset();
    // A less-or-equal test lets through a fragment at exactly the cleared depth, which a strict
    // less would reject.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // our outward winding shows clockwise through these matrices
    // Alpha adds up, so a transparent picture keeps particles in its alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Photos of other cameras leave the probes to the screen's frames.
    if (frame_.hasCamera && !camera) drawProbes();
    // The remembered probe may have been destroyed since it was chosen, as a camera picture reuses
    // the choice of an earlier screen frame. The pointer is only compared until it is found in the
    // current list.
    bool known =
        std::find(frame_.probes.begin(), frame_.probes.end(), sampledProbe_) != frame_.probes.end();
    GLuint probeCube = known ? cubes_.cube(sampledProbe_) : 0;
    frame_.block.probe.x = probeCube ? 1.0f : 0.0f;
    GLuint sceneTarget = post ? post_.begin(renderWidth_, renderHeight_, frame_.post.samples)
                              : (scaled ? scaledFramebuffer_ : target);
    // This must follow drawProbes(), which fills the same uniform buffer and instance texture with
    // the probes' data. It also has to come after the effects and probe flags are set in the
    // block.
    uploadFrame();
    state_.forget();
    // The cube is bound outside the cache, so this waits until the cache has been forgotten.
    // Otherwise the cache could take unit 5 for some other unit when it next binds a texture.
    if (probeCube) {
        glActiveTexture(GL_TEXTURE0 + kProbeUnit);
        glBindTexture(GL_TEXTURE_CUBE_MAP, probeCube);
    }

    state_.bindTexture(kInstanceUnit, instanceTexture_);
    state_.bindTexture(kShadowUnit, shadowTexture_);

    if (frame_.shadow.enabled && !frame_.shadowBatches.empty()) drawShadows();

    state_.bindFramebuffer(sceneTarget);
    state_.viewport(0, 0, renderWidth_, renderHeight_);
    // glClear obeys the depth mask, so with writes off the old depths would survive the clear.
    state_.depthWrite(true);
    const Color& c = frame_.clearColor;
    glClearColor(c.r, c.g, c.b, transparent ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame_.hasCamera) {
        state_.depthTest(true);
        state_.cullFace(true);
        state_.blend(false);
        state_.useProgram(mesh_.id());
        // Solid meshes fill the depth buffer first. Silhouettes compare against it, the sky fills
        // what is left, and blended particles go over all of them.
        drawBatches(frame_.batches, meshBase_, meshAnimation_, meshGloss_);
        if (!frame_.silhouetteBatches.empty()) drawSilhouettes();
        if (frame_.drawSky && !transparent) drawSky();
        if (!frame_.particles.empty()) drawParticles();
    }
    if (post) post_.finish(frame_.post, target, width, height, emptyVao_, state_);
    if (scaled) {
        // The blit ignores the viewport and stretches the small picture over the whole target with
        // linear filtering.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, renderWidth_, renderHeight_, 0, 0, width, height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        ++state_.stateChanges;
    }
    // Leave GL as the host expects it: the target bound, all of it in view.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    stats_.drawCalls = state_.drawCalls;
    stats_.stateChanges = state_.stateChanges;
    stats_.triangles = state_.triangles;
    stats_.visibleRenderers = frame_.visibleRenderers;
    stats_.shadowCasters = frame_.shadow.enabled ? frame_.shadowCasters : 0;
    stats_.pointLights = frame_.pointLights;
    stats_.particles = static_cast<int>(frame_.particles.size());
    stats_.submitMilliseconds = millisecondsSince(submit);
}

// Sends the frame's uniform block, instances and particles to the GPU. Giving the buffers new
// storage each time lets the driver avoid waiting for earlier draws that still read the old
// contents. Binding point 0 is the one GlProgram::build() ties the block to.
void GlRenderer::uploadFrame() {
    glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &frame_.block, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBlock_);
    uploadInstances(frame_.instances);
    if (!frame_.particles.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frame_.particles.size() * sizeof(ParticleInstance)),
                     frame_.particles.data(), GL_STREAM_DRAW);
    }
}

// Packs the instances into a float texture of fixed width, four floats to a texel, and adds rows
// as needed. It binds the texture on whichever unit is active, so callers make the state cache
// forget afterwards.
void GlRenderer::uploadInstances(const std::vector<InstanceData>& instances) {
    size_t texels = instances.size() * kInstanceTexels;
    // Rounds up to whole rows: if a row held 8 texels, 10 texels would give (10 + 7) / 8 = 2 rows.
    // An empty list still counts as one row.
    int rows =
        std::max(1, static_cast<int>((texels + kInstanceRowTexels - 1) / kInstanceRowTexels));
    glBindTexture(GL_TEXTURE_2D, instanceTexture_);
    if (rows > instanceRows_) {
        // Grow in powers of two so a busy scene does not reallocate every frame.
        int grown = 1;
        while (grown < rows) grown *= 2;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kInstanceRowTexels, grown, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
        instanceRows_ = grown;
    }
    if (!instances.empty()) {
        // The upload reads complete rows, so the staging buffer is padded with zeros past the last
        // instance. The copy fits as long as an InstanceData is no larger than kInstanceTexels
        // texels of 16 bytes.
        instanceStaging_.assign(static_cast<size_t>(rows) * kInstanceRowTexels * 4, 0.0f);
        std::memcpy(instanceStaging_.data(), instances.data(),
                    instances.size() * sizeof(InstanceData));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kInstanceRowTexels, rows, GL_RGBA, GL_FLOAT,
                        instanceStaging_.data());
    }
}

// Draws the cube faces planned for this frame, within the budget of the quality level, and then
// picks the probe the scene will reflect. Cubes of vanished probes are dropped even when no face
// is due.
void GlRenderer::drawProbes() {
    Vec3 eye = Vec3(frame_.block.cameraPos);
    probes_.plan(frame_.probes, eye, probeBudget(QualitySettings::level()), probeFaces_);
    cubes_.keepOnly(frame_.probes);
    if (!probeFaces_.empty()) {
        // The probe's own view: linear light into the cube, no fog volumes
        // (their values are the camera's), no shadow map (not drawn yet), and
        // no reflections of reflections.
        FrameBlock block = frame_.block;
        block.effects = Vec4(0, 1, 0, 0);
        block.probe = Vec4(0.0f);
        block.counts.z = -1;
        const ReflectionProbe* built = nullptr;
        state_.depthTest(true);
        state_.depthWrite(true);
        state_.blend(false);
        state_.cullFace(false);  // the faces' layout mirrors some of them
        state_.bindTexture(kInstanceUnit, instanceTexture_);
        for (const ProbeFace& f : probeFaces_) {
            const ReflectionProbe& p = *f.probe;
            // Faces of one probe that follow each other share its built scene and uploaded
            // instances, so only a change of probe pays for them again.
            if (&p != built) {
                builder_.buildProbeScene(p, probeScene_);
                for (const Batch& b : probeScene_.batches) meshes_.get(b.mesh);
                uploadInstances(probeScene_.instances);
                built = &p;
            }
            Vec3 centre = p.object().position();
            block.viewProj = cubeFaceViewProj(f.face, centre, p.nearClip, p.farClip);
            block.invViewProj = glm::inverse(block.viewProj);
            block.cameraPos = Vec4(centre, 1.0f);
            glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_);
            // Each face needs its own matrices, so the block is uploaded again before that face's
            // draws. Commands already issued keep the contents they were given.
            glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &block, GL_STREAM_DRAW);
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBlock_);
            GLuint fb = cubes_.beginFace(&p, f.face, f.resolution);
            state_.forget();  // the face's framebuffer and textures were bound behind its back
            state_.bindTexture(kInstanceUnit, instanceTexture_);
            state_.bindFramebuffer(fb);
            state_.viewport(0, 0, f.resolution, f.resolution);
            // After the forget above, every state is set again. Depth writes matter most, because
            // drawSky() turned them off for the previous face and this face's clear needs them.
            state_.depthTest(true);
            state_.depthWrite(true);
            state_.blend(false);
            state_.cullFace(false);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (!probeScene_.batches.empty()) {
                state_.useProgram(mesh_.id());
                drawBatches(probeScene_.batches, meshBase_, meshAnimation_, meshGloss_);
            }
            if (frame_.drawSky) drawSky();
        }
        // The scheduler is told only after the faces are drawn, and before it is asked for the
        // probe at the eye.
        probes_.drawn(probeFaces_);
        stats_.probeFaces = static_cast<int>(probeFaces_.size());
    }
    sampledProbe_ = probes_.probeAt(frame_.probes, eye);
}

// Draws each batch as one instanced call and sets a look uniform only when its value differs from
// the last batch's. A negative gloss location marks the shadow program, which gets only the
// instance base and the animation.
void GlRenderer::drawBatches(const std::vector<Batch>& batches, GLint baseLocation,
                             GLint animationLocation, GLint glossLocation) {
    // Uniforms keep their values from earlier calls, so the trackers start at -1 to make the first
    // batch set its own. This relies on no look using -1 as a real value.
    int animation = -1;
    float gloss = -1, rim = -1, sparkle = -1, reflection = -1;
    for (const Batch& b : batches) {
        const GlMesh& m = meshes_.get(b.mesh);
        if (m.indexCount == 0) continue;
        state_.bindVertexArray(m.vao);
        // The instance counter starts at 0 in every draw call, so the shader needs the batch's
        // first index to find its rows in the shared texture.
        glUniform1i(baseLocation, b.first);
        if (static_cast<int>(b.look.animation) != animation) {
            animation = static_cast<int>(b.look.animation);
            glUniform1i(animationLocation, animation);
        }
        if (glossLocation >= 0 && b.look.gloss != gloss) {
            gloss = b.look.gloss;
            glUniform1f(glossLocation, gloss);
        }
        if (glossLocation >= 0 && b.look.rim != rim) {
            rim = b.look.rim;
            glUniform1f(meshRim_, rim);
        }
        if (glossLocation >= 0 && b.look.sparkle != sparkle) {
            sparkle = b.look.sparkle;
            glUniform1f(meshSparkle_, sparkle);
        }
        if (glossLocation >= 0 && b.look.reflection != reflection) {
            reflection = b.look.reflection;
            glUniform1f(meshReflection_, reflection);
        }
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++state_.drawCalls;
        // A mesh of 36 indices drawn 10 times counts as 36 / 3 * 10 = 120 triangles.
        state_.triangles += m.indexCount / 3 * b.count;
    }
}

void GlRenderer::drawShadows() {
    state_.bindFramebuffer(shadowFramebuffer_);
    state_.viewport(0, 0, shadowResolution_, shadowResolution_);
    state_.depthWrite(true);
    state_.depthTest(true);
    state_.blend(false);
    // Terrain and thin props are single-sided: draw both faces into the map.
    state_.cullFace(false);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, and further on steep slopes. Without it,
    // surfaces would shadow themselves in stripes through rounding.
    glPolygonOffset(1.5f, 3.0f);
    state_.useProgram(shadow_.id());
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(frame_.shadow.viewProj));
    drawBatches(frame_.shadowBatches, shadowBase_, shadowAnimation_, -1);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.stateChanges += 2;
}

// Draws the silhouette batches twice with the mesh program, and needs the other meshes' depths to
// be in the buffer already. Writes are off in the first pass, so the hidden shapes leave the
// nearer depths intact.
void GlRenderer::drawSilhouettes() {
    // First only where something else, already drawn, is nearer.
    state_.depthWrite(false);
    state_.blend(true);
    state_.cullFace(true);
    state_.useProgram(mesh_.id());
    glDepthFunc(GL_GREATER);
    glUniform1f(meshSilhouette_, 1.0f);
    drawBatches(frame_.silhouetteBatches, meshBase_, meshAnimation_, meshGloss_);
    // The program remembers this value, so leaving it at 1 would turn every later mesh into a
    // silhouette.
    glUniform1f(meshSilhouette_, 0.0f);
    glDepthFunc(GL_LEQUAL);
    state_.stateChanges += 2;
    // Then themselves, over the outline wherever nothing covers them.
    state_.depthWrite(true);
    state_.blend(false);
    drawBatches(frame_.silhouetteBatches, meshBase_, meshAnimation_, meshGloss_);
}

// Uses whichever uniform block was uploaded last, so the same code serves the screen and each
// probe face. It counts on the caller having switched the depth test on.
void GlRenderer::drawSky() {
    // Behind everything drawn: only where the depth buffer is still clear.
    state_.depthWrite(false);
    state_.cullFace(false);
    state_.useProgram(sky_.id());
    state_.bindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++state_.drawCalls;
    ++state_.triangles;
}

void GlRenderer::drawParticles() {
    // Solid objects still hide particles through the depth test, but without writes the particles
    // don't cut holes in one another where they overlap.
    state_.depthWrite(false);
    state_.cullFace(false);
    state_.blend(true);
    state_.useProgram(particle_.id());
    state_.bindVertexArray(particleVao_);
    // The four corners form a strip of two triangles for each particle, which the count below
    // follows.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame_.particles.size()));
    ++state_.drawCalls;
    state_.triangles += 2 * static_cast<int>(frame_.particles.size());
}

// Copies the framebuffer last noted by render() or renderCamera(), at the size of the last
// render(), bottom row first. It returns false before the first frame, and also when any GL error
// is pending.
bool GlRenderer::readPixels(PixelImage& out) {
    if (width_ <= 0 || height_ <= 0) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // The window's alpha means nothing to an image file.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace frost::gl
