/*
 * Turns collider settings into world updates and surface triangles. A setter stores its value,
 * then a registered collider reports to its world: colliderChanged for the offset or dimensions,
 * or a full leave and rejoin for trigger and group, which decide how pairs form. Without a world
 * the setters only store. For geometry, appendTriangles asks the concrete shape for unscaled
 * triangles numbered from zero, then rebases the indices and transforms the vertices. The closed
 * primitives share one winding pass, which relies on their being convex around the shape's origin.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace frost {

// Collider.

Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      isTrigger_(other.isTrigger_),
      collisionGroup_(other.collisionGroup_) {}

Collider::~Collider() {
    // Components are disabled before they are freed, so this is only a safety net.
    if (world_ && entry_) world_->remove(*this, false);
}

void Collider::setCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    // False because only the offset moved; shapeChanged() passes true when the dimensions differ.
    if (world_) world_->colliderChanged(*this, false);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    rejoin();  // its pairs change kind
}

void Collider::setCollisionGroup(int group) {
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    rejoin();  // pairs form in the broadphase
}

// The world is held in a local because world_ may change while the collider is being removed. The
// test afterwards lets a collider that became disabled during the removal stay out, and keeps one
// that is already registered again from being added twice.
void Collider::rejoin() {
    if (PhysicsWorld* w = world_) {
        // Leave (with exits) and join again.
        w->remove(*this);
        if (isActiveAndEnabled() && !inWorld()) w->add(*this);
    }
}

// Reads the world's entry, so the result is null outside a world even if the object has a
// Rigidbody.
Rigidbody* Collider::attachedRigidbody() const {
    return entry_ ? entry_->rigidbody : nullptr;
}

// The translation is applied before the object's transform, so the offset rotates and scales with
// the object: center (1, 0, 0) under a scale of 2 lands 2 units from the origin.
Mat4 Collider::shapeToWorld() const {
    return glm::translate(object().localToWorld(), center_);
}

void Collider::appendTriangles(std::vector<Vec3>& vertices, std::vector<int32_t>& indices,
                               Space space, int segments) const {
    // Both sizes are taken before anything is appended, so the loops below leave geometry from
    // earlier calls untouched.
    size_t firstVertex = vertices.size();
    size_t firstIndex = indices.size();
    localTriangles(vertices, indices, std::max(segments, 4));
    auto base = static_cast<int32_t>(firstVertex);
    // Shapes number their vertices from 0. With 8 vertices already in the list, local index 3
    // becomes 11.
    for (size_t i = firstIndex; i < indices.size(); ++i) indices[i] += base;
    Mat4 m = space == Space::World ? shapeToWorld() : glm::translate(Mat4(1.0f), center_);
    for (size_t i = firstVertex; i < vertices.size(); ++i)
        vertices[i] = Vec3(m * Vec4(vertices[i], 1.0f));
}

void Collider::reflect(Fields& f) {
    f("center", center_)("isTrigger", isTrigger_)("collisionGroup", collisionGroup_);
}

void Collider::onEnable() {
    scene().system<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
    // A scene going away sends no exits: their receivers are going too.
    if (world_) world_->remove(*this, !scene().tearingDown());
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this, true);
}

namespace {

// Orients each triangle of a convex solid around the origin outwards.
void orientOutwards(const std::vector<Vec3>& v, std::vector<int32_t>& idx, size_t firstIndex,
                    size_t firstVertex) {
    // Indices are still relative to firstVertex here, so this has to run before appendTriangles()
    // rebases them.
    for (size_t t = firstIndex; t + 2 < idx.size(); t += 3) {
        Vec3 a = v[firstVertex + idx[t]], b = v[firstVertex + idx[t + 1]],
             c = v[firstVertex + idx[t + 2]];
        // a + b + c points from the origin towards the triangle's centroid, so a negative dot
        // product means the normal faces inwards. For (1,0,0), (0,0,1), (0,1,0) the normal is
        // (-1,-1,-1) and the dot product -3, so two corners are swapped. A triangle with no area
        // gives 0 and stays as it is.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) std::swap(idx[t + 1], idx[t + 2]);
    }
}

// A sphere of `radius` split at the equator by `halfLength` along `axis`:
// a UV sphere (halfLength 0) or a capsule.
void roundSolid(std::vector<Vec3>& v, std::vector<int32_t>& idx, float radius, float halfLength,
                int axis, int segments) {
    size_t firstVertex = v.size(), firstIndex = idx.size();
    // 12 segments give 6 rings; 10 give 5, which the next line raises to 6.
    int rings = std::max(2, segments / 2);
    if (rings % 2) ++rings;  // an even count puts a ring on the equator for the capsule split
    auto along = [axis](float a, float r1, float r2) {
        // (a along the axis, r1 and r2 across it)
        Vec3 p;
        // The other two coordinates follow cyclically: for axis 1 (y), r1 goes to z and r2 to x.
        p[axis] = a;
        p[(axis + 1) % 3] = r1;
        p[(axis + 2) % 3] = r2;
        return p;
    };
    // Rows from the +axis pole to the -axis pole; the equator row is doubled for capsules.
    std::vector<std::pair<float, float>> rows;  // (axial, radial)
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * float(r) / float(rings);
        float axial = std::cos(theta) * radius, radial = std::sin(theta) * radius;
        // Compared in integers, so the equator is found exactly. With radius 0.5 and halfLength
        // 0.5 the doubled rows sit at 0.5 and -0.5, and the poles at 1 and -1; the band between
        // the two rows becomes the cylinder's side.
        if (r * 2 == rings && halfLength > 0.0f) {
            rows.emplace_back(halfLength, radial);
            rows.emplace_back(-halfLength, radial);
        } else {
            rows.emplace_back(axial + (r * 2 < rings ? halfLength : -halfLength), radial);
        }
    }
    int cols = segments;
    // A pole row also gets a full set of coincident vertices, which keeps row * cols + col valid
    // everywhere: a 12-segment sphere has 7 rows and 84 vertices.
    for (auto [a, rad] : rows)
        for (int c = 0; c < cols; ++c) {
            float phi = 2.0f * kPi * float(c) / float(cols);
            v.push_back(along(a, std::cos(phi) * rad, std::sin(phi) * rad));
        }
    // The column wraps, so the last quad of a row joins the first without a duplicate seam vertex.
    auto at = [cols](int row, int col) { return int32_t(row * cols + (col % cols)); };
    for (int r = 0; r + 1 < int(rows.size()); ++r)
        for (int c = 0; c < cols; ++c) {
            int32_t a = at(r, c), b = at(r, c + 1), d = at(r + 1, c), e = at(r + 1, c + 1);
            // Each triangle is skipped when the row holding two of its corners is a pole, where it
            // would have no area. The small threshold is needed because the sine at the far pole
            // is not exactly 0 in floats; a radius of 1e-6 or less therefore yields no triangles.
            if (rows[r].second > 1e-6f) idx.insert(idx.end(), {a, d, b});
            if (rows[r + 1].second > 1e-6f) idx.insert(idx.end(), {b, d, e});
        }
    orientOutwards(v, idx, firstIndex, firstVertex);
}

}  // namespace

// Box.

void BoxCollider::setSize(Vec3 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider::reflect(Fields& f) {
    Collider::reflect(f);
    f("size", size_);
}

void BoxCollider::localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& idx, int) const {
    size_t firstVertex = v.size(), firstIndex = idx.size();
    // The absolute value makes a negative size describe the same box as a positive one.
    Vec3 h = glm::abs(size_) * 0.5f;
    // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is (+x, -y, +z). The face
    // table below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        v.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    static const int32_t faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Corners are listed around each face, so the cut from q[0] to q[2] is a true diagonal.
    // Winding is left to orientOutwards().
    for (auto& q : faces) idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    orientOutwards(v, idx, firstIndex, firstVertex);
}

// Sphere.

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::reflect(Fields& f) {
    Collider::reflect(f);
    f("radius", radius_);
}

void SphereCollider::localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& idx,
                                    int segments) const {
    roundSolid(v, idx, std::abs(radius_), 0.0f, 1, segments);
}

// Capsule.

void CapsuleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    if (axis == direction_) return;
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::reflect(Fields& f) {
    Collider::reflect(f);
    f("radius", radius_)("height", height_)("direction", direction_);
}

void CapsuleCollider::localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& idx,
                                     int segments) const {
    float r = std::abs(radius_);
    // The caps are taken off the total height: height 2 and radius 0.5 leave a halfLength of 0.5.
    // A height below twice the radius gives 0, hence a plain sphere. The Axis value doubles as the
    // coordinate index.
    roundSolid(v, idx, r, std::max(0.0f, std::abs(height_) * 0.5f - r), int(direction_), segments);
}

// Mesh.

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int32_t> indices) {
    // Unlike the other setters there is no equality test, so each call on a registered collider
    // reports a change. Indices are stored unchecked; invalid triangles are dropped when the
    // geometry is read.
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    shapeChanged();
}

void MeshCollider::reflect(Fields& f) {
    Collider::reflect(f);
    f("vertices", vertices_)("indices", indices_)("convex", convex_);
}

void MeshCollider::localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& idx, int) const {
    // All vertices are copied, even unused ones, so the mesh's own indices stay valid. A triangle
    // with an index out of range is dropped whole, an incomplete one at the end is ignored, and
    // the winding stays as supplied.
    v.insert(v.end(), vertices_.begin(), vertices_.end());
    auto n = int32_t(vertices_.size());
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        int32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.insert(idx.end(), {a, b, c});
    }
}

// Terrain.

bool TerrainCollider::setHeights(int resolutionX, int resolutionZ, Vec2 size,
                                 std::vector<float> heights) {
    bool finite =
        std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
    // The resolutions are tested before the casts, so a negative one never reaches the size_t
    // product. Writing !(size > 0) also refuses NaN. A refused call leaves the previous field in
    // place.
    if (resolutionX < 2 || resolutionZ < 2 ||
        heights.size() != size_t(resolutionX) * size_t(resolutionZ) || !(size.x > 0.0f) ||
        !(size.y > 0.0f) || !finite) {
        log::warning("TerrainCollider on " + object().name() + ": refused height field " +
                     std::to_string(resolutionX) + "x" + std::to_string(resolutionZ) + " with " +
                     std::to_string(heights.size()) + " heights");
        return false;
    }
    resolutionX_ = resolutionX;
    resolutionZ_ = resolutionZ;
    size_ = size;
    heights_ = std::move(heights);
    shapeChanged();
    return true;
}

float TerrainCollider::heightAt(float x, float z) const {
    // Repeats the size check because reflect() exposes the fields without going through
    // setHeights(). An unset or inconsistent field reads as height 0.
    if (resolutionX_ < 2 || resolutionZ_ < 2 ||
        heights_.size() != size_t(resolutionX_) * size_t(resolutionZ_))
        return 0.0f;
    float fx = clamp(x / size_.x, 0.0f, 1.0f) * float(resolutionX_ - 1);
    float fz = clamp(z / size_.y, 0.0f, 1.0f) * float(resolutionZ_ - 1);
    // Keeps a point on the far edge inside the last cell: with 3 samples and x at the full size,
    // fx is 2, ix becomes 1 and u is 1, so h(1, ...) stays within the array.
    int ix = std::min(int(fx), resolutionX_ - 2), iz = std::min(int(fz), resolutionZ_ - 2);
    float u = fx - float(ix), w = fz - float(iz);
    auto h = [&](int dx, int dz) {
        return heights_[size_t(iz + dz) * size_t(resolutionX_) + size_t(ix + dx)];
    };
    // Cells split along (x, z + 1)-(x + 1, z).
    if (u + w <= 1.0f) return h(0, 0) + u * (h(1, 0) - h(0, 0)) + w * (h(0, 1) - h(0, 0));
    // The far triangle is measured back from corner (1, 1). With heights 4 there and 2 at both
    // neighbours, u = w = 0.75 gives 4 - 0.5 - 0.5 = 3.
    return h(1, 1) + (1.0f - u) * (h(0, 1) - h(1, 1)) + (1.0f - w) * (h(1, 0) - h(1, 1));
}

void TerrainCollider::reflect(Fields& f) {
    Collider::reflect(f);
    f("resolutionX", resolutionX_)("resolutionZ", resolutionZ_)("size", size_)("heights", heights_);
}

// Appends nothing for an unset or inconsistent field. Otherwise samples go in row by row along x,
// the order that at() indexes.
void TerrainCollider::localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& idx, int) const {
    if (resolutionX_ < 2 || resolutionZ_ < 2 ||
        heights_.size() != size_t(resolutionX_) * size_t(resolutionZ_))
        return;
    float sx = size_.x / float(resolutionX_ - 1), sz = size_.y / float(resolutionZ_ - 1);
    for (int z = 0; z < resolutionZ_; ++z)
        for (int x = 0; x < resolutionX_; ++x)
            v.emplace_back(float(x) * sx, heights_[size_t(z) * size_t(resolutionX_) + size_t(x)],
                           float(z) * sz);
    auto at = [&](int x, int z) { return int32_t(z * resolutionX_ + x); };
    // Written with the normal up directly, since an open surface that starts at the origin does
    // not suit orientOutwards(). The first triangle's edges are +z and +x, whose cross product is
    // +y.
    for (int z = 0; z + 1 < resolutionZ_; ++z)
        for (int x = 0; x + 1 < resolutionX_; ++x)
            idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1),
                                   at(x + 1, z + 1)});
}

}  // namespace frost
