/*
 * Each setter compares the wanted value with the remembered one and calls GL, adding to
 * stateChanges, only when they differ. The memory is right only while every change to these states
 * goes through this object, so after raw GL calls the caller must use forget, or reset to zero the
 * counters too.
 */
#include "engine/render/gl/GlState.h"

namespace frost::gl {
namespace {

// Sets `cached` and reports whether GL needs the call.
template <class T>
bool changes(T& cached, T value) {
    if (cached == value) return false;
    cached = value;
    return true;
}

void toggle(GLenum cap, bool on) {
    on ? glEnable(cap) : glDisable(cap);
}

}  // namespace

void GlState::reset() {
    *this = GlState{};
}

void GlState::forget() {
    GlState fresh;
    fresh.stateChanges = stateChanges;
    fresh.drawCalls = drawCalls;
    fresh.triangles = triangles;
    *this = fresh;
}

void GlState::useProgram(GLuint program) {
    // Widened to long long so that the unknown mark -1 can equal no GLuint name, 0xffffffff
    // included.
    if (!changes(program_, static_cast<long long>(program))) return;
    glUseProgram(program);
    ++stateChanges;
}

void GlState::bindVertexArray(GLuint vao) {
    if (!changes(vao_, static_cast<long long>(vao))) return;
    glBindVertexArray(vao);
    ++stateChanges;
}

void GlState::bindFramebuffer(GLuint framebuffer) {
    if (!changes(framebuffer_, static_cast<long long>(framebuffer))) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    ++stateChanges;
}

// Bindings are remembered per unit, and `unit` must be 0 to 5. The active unit moves only when a
// bind is really needed, so after a skipped call it may still be another one.
void GlState::bindTexture(int unit, GLuint texture) {
    if (!changes(textures_[unit], static_cast<long long>(texture))) return;
    if (changes(activeUnit_, unit)) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    ++stateChanges;
}

void GlState::capability(int& cached, unsigned cap, bool on) {
    if (!changes(cached, int(on))) return;
    toggle(cap, on);
    ++stateChanges;
}

void GlState::depthTest(bool on) {
    capability(depthTest_, GL_DEPTH_TEST, on);
}
void GlState::blend(bool on) {
    capability(blend_, GL_BLEND, on);
}
void GlState::cullFace(bool on) {
    capability(cull_, GL_CULL_FACE, on);
}

// The depth mask also governs glClear: with writes off, clearing depth changes nothing.
void GlState::depthWrite(bool on) {
    if (!changes(depthWrite_, int(on))) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    ++stateChanges;
}

void GlState::viewport(int x, int y, int width, int height) {
    if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == width && viewport_[3] == height)
        return;
    viewport_[0] = x, viewport_[1] = y, viewport_[2] = width, viewport_[3] = height;
    glViewport(x, y, width, height);
    ++stateChanges;
}

}  // namespace frost::gl
