// The cube maps of the reflection probes, one per probe, made at the size the
// scheduler gives and dropped with their probe; and the framebuffer that
// draws one face of one of them.
#pragma once

#include "engine/math/Math.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace frost {
class ReflectionProbe;
}

namespace frost::gl {

class GlProbeCubes {
  public:
    ~GlProbeCubes();
    void setFormat(GLenum format) { format_ = format; }

    // Binds the framebuffer that draws `face` (+x, -x, +y, -y, +z, -z) of
    // the probe's cube, (re)making the cube at `resolution` texels a side.
    GLuint beginFace(const ReflectionProbe* probe, int face, int resolution);
    // The probe's cube; 0 when it has none yet.
    GLuint cube(const ReflectionProbe* probe) const;
    // Drops the cubes of probes no longer in the list.
    void keepOnly(const std::vector<ReflectionProbe*>& probes);

  private:
    struct Cube {
        GLuint texture = 0;
        int resolution = 0;
    };
    std::unordered_map<const ReflectionProbe*, Cube> cubes_;
    GLuint framebuffer_ = 0, depth_ = 0;
    int depthResolution_ = 0;
    GLenum format_ = GL_RGBA16F;
};

// World to clip space for one face of a cube at `centre`, laid out as GL
// samples cube maps, so texture(cube, direction) shows what lies that way.
Mat4 cubeFaceViewProj(int face, Vec3 centre, float nearClip, float farClip);

}  // namespace frost::gl
