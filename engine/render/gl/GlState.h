// The few GL states the backend switches, remembered so that redundant calls
// are skipped and every real switch is counted for the frame's statistics.
#pragma once

#include <epoxy/gl.h>

namespace frost::gl {

class GlState {
  public:
    // Forget what GL holds (someone else may have drawn since).
    void reset();
    // Forget what GL holds but keep counting this frame's work.
    void forget();

    void useProgram(GLuint program);
    void bindVertexArray(GLuint vao);
    void bindFramebuffer(GLuint framebuffer);
    void bindTexture(int unit, GLuint texture);
    void depthTest(bool on);
    void depthWrite(bool on);
    void blend(bool on);
    void cullFace(bool on);
    void viewport(int x, int y, int width, int height);

    int stateChanges = 0;
    int drawCalls = 0;
    int triangles = 0;

  private:
    void capability(int& cached, unsigned cap, bool on);

    // -1: unknown, so the first call always goes through.
    long long program_ = -1, vao_ = -1, framebuffer_ = -1;
    long long textures_[6] = {-1, -1, -1, -1, -1, -1};
    int activeUnit_ = -1;
    int depthTest_ = -1, depthWrite_ = -1, blend_ = -1, cull_ = -1;
    int viewport_[4] = {-1, -1, -1, -1};
};

}  // namespace frost::gl
