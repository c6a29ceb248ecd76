/*
 * Keeps a cube map for each reflection probe and points one shared framebuffer at whichever face
 * is drawn next. beginFace() makes or resizes the probe's texture on demand, cube() hands it out
 * for sampling, and keepOnly() frees those whose probe has left the list. The matrix for drawing a
 * face comes from cubeFaceViewProj(). Bindings are changed directly, so a caller that caches GL
 * state must drop its cache after beginFace().
 */
#include "engine/render/gl/GlProbeCubes.h"

#include <algorithm>

namespace frost::gl {

GlProbeCubes::~GlProbeCubes() {
    for (auto& [probe, c] : cubes_) glDeleteTextures(1, &c.texture);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
}

GLuint GlProbeCubes::beginFace(const ReflectionProbe* probe, int face, int resolution) {
    Cube& c = cubes_[probe];
    // A new entry has resolution 0, so its first face lands here too. A change of size gives all
    // six faces new storage, which loses what was drawn in them.
    if (c.resolution != resolution) {
        if (!c.texture) glGenTextures(1, &c.texture);
        glBindTexture(GL_TEXTURE_CUBE_MAP, c.texture);
        for (int f = 0; f < 6; ++f)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f), 0,
                         static_cast<GLint>(format_), resolution, resolution, 0, GL_RGBA,
                         format_ == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
        c.resolution = resolution;
    }
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // One depth buffer serves every cube, so probes of different sizes drawn in turn reallocate it
    // at each switch.
    if (depthResolution_ != resolution) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, resolution, resolution);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        depthResolution_ = resolution;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), c.texture,
                           0);
    return framebuffer_;
}

GLuint GlProbeCubes::cube(const ReflectionProbe* probe) const {
    auto it = cubes_.find(probe);
    return it == cubes_.end() ? 0 : it->second.texture;
}

void GlProbeCubes::keepOnly(const std::vector<ReflectionProbe*>& probes) {
    std::erase_if(cubes_, [&probes](auto& entry) {
        if (std::find(probes.begin(), probes.end(), entry.first) != probes.end()) return false;
        // The map holds only the texture's name, so GL must free it before the entry goes.
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

Mat4 cubeFaceViewProj(int face, Vec3 centre, float nearClip, float farClip) {
    // Per face, the rows that take a direction to GL's (s, t, major axis):
    // s and t become x and y on the face, the major axis its depth.
    static const Vec3 rows[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    const Vec3(&r)[3] = rows[std::clamp(face, 0, 5)];
    float n = std::max(nearClip, 1e-3f), f = std::max(farClip, n * 1.01f);
    // These take depth n to -1 and f to +1 after the divide by w. With n = 1 and f = 3, a is 2 and
    // b is -3: depth 1 gives z = -1, w = 1, and depth 3 gives z = 3, w = 3.
    float a = (f + n) / (f - n), b = -2.0f * f * n / (f - n);
    Mat4 m(0.0f);  // column-major: m[column][row]
    for (int c = 0; c < 3; ++c) {
        m[c][0] = r[0][c];
        m[c][1] = r[1][c];
        m[c][2] = a * r[2][c];
        m[c][3] = r[2][c];
    }
    m[3][0] = -glm::dot(r[0], centre);
    m[3][1] = -glm::dot(r[1], centre);
    m[3][2] = -a * glm::dot(r[2], centre) + b;
    m[3][3] = -glm::dot(r[2], centre);
    return m;
}

}  // namespace frost::gl
