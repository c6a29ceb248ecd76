// Draws a scene's UI over the finished 3D frame: the UiSystem's draw list in
// one pass of alpha-blended triangles over the UI atlas, which it keeps
// uploaded (only the rows that changed). Builds its GL objects on first use.
#pragma once

#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

namespace frost {
class Scene;
}

namespace frost::gl {

class GlUiRenderer {
  public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Into the framebuffer bound now, of width × height pixels.
    void draw(Scene& scene, int width, int height);
    int drawCalls() const { return drawCalls_; }

  private:
    bool init();
    void uploadAtlas();

    GlProgram program_;
    GLint screenLocation_ = -1;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, atlas_ = 0;
    uint64_t uploadedList_ = 0;
    const void* uploadedFor_ = nullptr;
    bool tried_ = false, ready_ = false, atlasUploaded_ = false;
    int drawCalls_ = 0;
};

}  // namespace frost::gl
