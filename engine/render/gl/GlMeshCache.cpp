/*
 * Keeps one set of GL buffers per CPU mesh, filled on first request and refilled when the mesh's
 * version differs. Entries are keyed by mesh address, and a weak pointer beside each tells whether
 * that address still belongs to the same mesh. get() uploads on demand, while sweep() and the
 * destructor delete GL objects, so all of them need the GL context current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cstddef>

namespace frost::gl {
namespace {

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128, and 1.0 gives 255.5, cut to 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, m] : meshes_) release(m);
}

void GlMeshCache::release(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    m = GlMesh{};
}

// `mesh` must not be null. A new entry's empty weak pointer counts as expired, so the first call
// uploads even when both versions are 0. The reference survives later insertions but not a sweep()
// that erases the entry.
const GlMesh& GlMeshCache::get(const MeshHandle& mesh, bool* uploaded) {
    GlMesh& m = meshes_[mesh.get()];
    // An expired source at this address was another mesh: start over.
    bool stale = m.source.expired() || m.version != mesh->version();
    if (stale) upload(*mesh, m);
    m.source = mesh;
    if (uploaded) *uploaded = stale;
    return m;
}

void GlMeshCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::upload(const Mesh& mesh, GlMesh& m) {
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        // The index buffer binding is part of the vertex array, so the branch for an existing one
        // rebinds only the vertex buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalise,
                            size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, normalise, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
        attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
        attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
        attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    } else {
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    }
    // A mesh that fails its own checks draws nothing rather than reading past its arrays.
    bool ok = mesh.valid();
    // An invalid mesh gets empty buffers and an index count of 0, yet its version is recorded, so
    // it is not retried until that changes.
    size_t n = ok ? mesh.positions.size() : 0;
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = scratch_[i];
        const Vec3& p = mesh.positions[i];
        Vec3 nrm = mesh.normals.empty() ? kUp : mesh.normals[i];
        Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        Vec2 uv = mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i];
        v = {{p.x, p.y, p.z},
             {nrm.x, nrm.y, nrm.z},
             {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)},
             {uv.x, uv.y}};
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), scratch_.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ok ? mesh.indices.size() * sizeof(uint32_t) : 0),
                 ok ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    m.indexCount = ok ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    m.version = mesh.version();
    // Unbound so that a later index buffer bind cannot alter this mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace frost::gl
