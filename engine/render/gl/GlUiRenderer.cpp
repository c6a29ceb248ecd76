/*
 * Takes the draw list from the scene's UiSystem, brings the atlas texture and the vertex and index
 * buffers up to date, and draws the list batch by batch. GL objects are built at the first list
 * that has something to draw. It calls GL directly and leaves depth test, culling and blending off
 * and no program bound, so states remembered in a GlState no longer match afterwards.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"

namespace frost::gl {

// The context the objects were made in must be current here.
GlUiRenderer::~GlUiRenderer() {
    if (!ready_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteTextures(1, &atlas_);
}

bool GlUiRenderer::init() {
    // Set before anything can fail, so a failed build is logged once and not tried again each
    // frame.
    tried_ = true;
    std::string error;
    if (!program_.build(ProgramId::Ui, currentShaderTarget(), error)) {
        log::error("UI drawing is off: " + error);
        return false;
    }
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("u_atlas"), 0);
    screenLocation_ = program_.uniform("u_screen");
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array records this binding. That is why draw can fill the index buffer after
    // binding only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The default minifying filter wants mipmaps, and with a single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kSize, UiAtlas::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    ready_ = glGetError() == GL_NO_ERROR;
    if (!ready_) log::error("UI drawing is off: the atlas texture did not set up");
    return ready_;
}

void GlUiRenderer::uploadAtlas() {
    UiAtlas& atlas = UiAtlas::shared();
    auto [first, end] = atlas.takeDirtyRows();
    // The texture's storage starts undefined, so the first upload sends every row whatever the
    // dirty range says.
    if (!atlasUploaded_) first = 0, end = UiAtlas::kSize, atlasUploaded_ = true;
    if (first >= end) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The range is half open: first 10 and end 14 send 4 rows, read from byte 10 * kSize * 4 of
    // the atlas.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, UiAtlas::kSize, end - first, GL_RGBA,
                    GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<size_t>(first) * UiAtlas::kSize * 4);
}

void GlUiRenderer::draw(Scene& scene, int width, int height) {
    // Cleared before the early returns, so a frame without UI reports 0.
    drawCalls_ = 0;
    UiSystem* ui = scene.findSystem<UiSystem>();
    if (!ui || width <= 0 || height <= 0) return;
    const UiDrawList& list = ui->buildFrame(width, height);
    if (list.indices.empty()) return;
    if (!tried_) init();
    if (!ready_) return;

    uploadAtlas();
    glBindVertexArray(vao_);
    // Versions are compared per UiSystem, since two systems may carry the same number.
    // uploadedFor_ is only compared, never followed.
    if (list.version != uploadedList_ || uploadedFor_ != ui) {
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                     list.vertices.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                     list.indices.data(), GL_DYNAMIC_DRAW);
        uploadedList_ = list.version;
        uploadedFor_ = ui;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    // uploadAtlas binds to whichever unit was active, so the atlas is bound again on unit 0, where
    // u_atlas reads.
    glBindTexture(GL_TEXTURE_2D, atlas_);
    for (const UiBatch& b : list.batches) {
        // firstIndex counts indices but GL wants bytes: 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace frost::gl
