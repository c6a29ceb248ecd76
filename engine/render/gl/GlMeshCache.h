// GPU copies of shared meshes: one vertex array per mesh, re-uploaded when the
// mesh's version changes and freed once nobody holds the mesh any more.
#pragma once

#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace frost::gl {

struct GlMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    std::weak_ptr<Mesh> source;
};

class GlMeshCache {
  public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The up-to-date GPU mesh; `uploaded` tells whether this call sent data.
    const GlMesh& get(const MeshHandle& mesh, bool* uploaded = nullptr);
    // Frees meshes whose source is gone.
    void sweep();
    size_t size() const { return meshes_.size(); }

    // Interleaved vertex layout: position, normal, colour (bytes), uv.
    struct Vertex {
        float position[3];
        float normal[3];
        uint8_t color[4];
        float uv[2];
    };
    static_assert(sizeof(Vertex) == 36);

  private:
    static void release(GlMesh& m);
    void upload(const Mesh& mesh, GlMesh& m);

    std::unordered_map<const Mesh*, GlMesh> meshes_;
    std::vector<Vertex> scratch_;
};

}  // namespace frost::gl
