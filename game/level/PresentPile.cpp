/*
 * Keeps the pile in two lists, presents in play and presents held by snowmen, and moves each
 * present between them as it is stolen, dropped or destroyed. SceneStart has to run before the
 * first drop, because it picks the mesh point near the tree and allocates the path object that the
 * reachability search writes into. Build then places the opening pile. Snowmen ask for a
 * destination and steal from the first list, and a drop puts the present back there and works out
 * where it should settle.
 */
#include "game/level/PresentPile.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>

namespace VELKT {

using frost::Random;
using frost::Vec3;

// Matches by address and also sweeps out refs that no longer hold a present, so each removal
// tidies the list as well.
static void eraseRef(std::vector<frost::Ref<PresentScript>>& set, const PresentScript& p) {
    std::erase_if(set, [&](const frost::Ref<PresentScript>& r) { return r.get() == &p || !r; });
}

// Defaulted here and not in the header because the unique_ptr member needs the complete
// NavMeshPath type to destroy it, and the header only forward-declares that type.
PresentPile::PresentPile() = default;
PresentPile::~PresentPile() = default;
PresentPile::PresentPile(PresentPile&&) noexcept = default;
PresentPile& PresentPile::operator=(PresentPile&&) noexcept = default;

void PresentPile::Reflect(LevelManagementScript& level, frost::Fields& f) {
    f("presentTemplates", level.presentTemplates)("startPresentCount", level.startPresentCount);
}
void PresentPile::SceneStart(LevelManagementScript& level) {
    Vec3 tree = level.object().position();
    auto& nav = level.scene().system<frost::Navigation>();
    // A mesh that already exists is kept. A failed build is only logged, and the start goes on.
    if (!nav.navMesh()) {
        frost::NavMeshBuildSettings settings;
        settings.agentRadius = 0.5f;
        settings.agentHeight = 2.0f;
        settings.cellSize = 0.25f;
        // Cached in the data folder, keyed by the level's geometry and the settings.
        const std::filesystem::path data = frost::DataFolder::path();
        if (!nav.buildFromScene(settings, data.empty() ? data : data / "navmesh"))
            frost::log::error("level navigation could not be built");
    }
    frost::NavMeshHit hit;
    // Path searches end at this point, since the tree's own position may lie off the mesh. Without
    // a mesh point in range the raw tree position stands in.
    _navMeshClosestPosition =
        nav.samplePosition(tree, LevelManagementScript::NAVMESH_SEARCH_RADIUS, hit) ? hit.position
                                                                                    : tree;
    _navMeshClosestSearchPath = std::make_unique<frost::NavMeshPath>();
}

void PresentPile::Build(LevelManagementScript& level) {
    frost::Object& holder = level.scene().createObject("Presents", &level.object());
    holder.setPosition(level.object().position());
    _presentHolder = holder;
    auto& physics = level.scene().system<frost::PhysicsWorld>();
    Vec3 tree = level.object().position();
    // A round can end without a present (a degenerate random vector, no ground below, an empty
    // template slot), so startPresentCount is an upper limit and not a promise.
    for (int i = 0; i < level.startPresentCount; ++i) {
        frost::Vec2 v = Random::insideUnitCircle();
        if (glm::dot(v, v) < 1e-10f) continue;
        // Normalising first and then scaling puts the present in a ring 1 to 2 units from the
        // tree, never on the trunk. The tiny-length test above keeps the division away from zero.
        v = glm::normalize(v) * Random::uniform(1.0f, 2.0f);
        auto hit = physics.raycast(tree + frost::kUp + Vec3(v.x, 0, v.y), -frost::kUp, 16.0f,
                                   LevelManagementScript::TERRAIN_LAYER_MASK, true);
        if (!hit || level.presentTemplates.empty()) continue;
        auto& choice = level.presentTemplates[static_cast<size_t>(
            Random::range(0, static_cast<int>(level.presentTemplates.size())))];
        if (!choice) continue;
        PresentScript* model = choice->getComponent<PresentScript>();
        // The hit point is on the ground, so the present is raised by half its height to rest on
        // the surface and not sink into it.
        float lift = model ? model->HalfHeight() : 0.0f;
        frost::Vec2 c = Random::insideUnitCircle();
        frost::Quat rotation = frost::lookRotation(Vec3(c.x, 0, c.y), hit->normal);
        frost::Object& o =
            level.scene().instantiate(*choice, hit->point + frost::kUp * lift, rotation, &holder);
        if (PresentScript* present = o.getComponent<PresentScript>())
            _presents.emplace_back(present);
    }
    // Taken after the loop, so it reflects the presents really placed.
    _presentsAtStart = level.PresentCount();
}

// Looks only at presents in play and passes over the one Santa carries. Squared distances give the
// same order as real ones, and the strict comparison lets the earlier entry win a tie.
PresentScript* PresentPile::ClosestStealablePresent(const LevelManagementScript& level,
                                                    Vec3 p) const {
    PresentScript* carried =
        level.santa && level.santa->HasPresent() ? level.santa->Present() : nullptr;
    PresentScript* best = nullptr;
    float bestDistance = 0;
    for (auto& ref : _presents) {
        PresentScript* candidate = ref.get();
        if (!candidate || candidate == carried) continue;
        Vec3 d = candidate->object().position() - p;
        float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// With nothing left to steal the snowman is sent to the tree itself.
Vec3 PresentPile::GetPresentDestination(const LevelManagementScript& level,
                                        const SnowmanScript& snowman) const {
    PresentScript* present = ClosestStealablePresent(level, snowman.object().position());
    return present ? present->object().position() : level.object().position();
}

PresentScript* PresentPile::StealPresent(LevelManagementScript& level, SnowmanScript& snowman) {
    PresentScript* present = ClosestStealablePresent(level, snowman.object().position());
    if (!present) return nullptr;
    Vec3 d = present->object().position() - snowman.object().position();
    // The limit is 3 units, squared: at 2.9 units the value is 8.41 and the theft succeeds, at
    // exactly 3 it is refused.
    if (glm::dot(d, d) >= 9.0f) return nullptr;
    // Moving the ref from one list to the other leaves PresentCount unchanged: a stolen present
    // still counts until it is destroyed.
    eraseRef(_presents, *present);
    _stolenPresents.emplace_back(present);
    if (level.santa && level.santa->Present() == present) level.santa->LosePresent();
    present->setEnabled(false);
    return present;
}

void PresentPile::DropPresent(LevelManagementScript& level, PresentScript& present,
                              bool fromSanta) {
    // Removed from both lists before it is added again, so a present is never listed twice,
    // whoever held it.
    eraseRef(_presents, present);
    eraseRef(_stolenPresents, present);
    _presents.emplace_back(&present);
    present.justDrop = fromSanta;
    present.setEnabled(true);
    present.object().setParent(nullptr, true);

    Vec3 tree = level.object().position();
    // Latches: once set, later drops close to the tree don't clear it.
    if (!_presentWasDropped && glm::distance(present.object().position(), tree) > 4.0f)
        _presentWasDropped = true;
    // The present settles where a walker can reach the tree, which may be some way from where it
    // was let go.
    Vec3 g = FindNearestOnNavmeshTowardsTree(level, present.object().position());
    Vec3 target = g + frost::kUp * present.HalfHeight();
    present.dropPosition =
        DropPosition(level.scene(), target, present.object().forward(), present.object().up());

    if (fromSanta && level.PresentCount() >= 2) {
        ++level._statistics.presentsTakenToTree;
        level._waves.PresentReturnRelief(level);
    }
}

// The result is the drop in the combined size of both lists, so a present that is in neither adds
// nothing to it.
int PresentPile::PresentStolenAndDestroyed(PresentScript& present) {
    size_t before = _presents.size() + _stolenPresents.size();
    eraseRef(_presents, present);
    eraseRef(_stolenPresents, present);
    int gone = static_cast<int>(before - _presents.size() - _stolenPresents.size());
    _presentsGone += gone;
    return gone;
}

// Walks from the given point to the tree in steps of the search radius and returns the first mesh
// point with a complete path; partial paths are refused. The loop ends at the latest when the
// point equals the tree exactly, so it relies on moveTowards landing on its target without
// overshoot.
Vec3 PresentPile::FindNearestOnNavmeshTowardsTree(LevelManagementScript& level, Vec3 p) {
    Vec3 tree = level.object().position();
    auto& nav = level.scene().system<frost::Navigation>();
    for (;;) {
        if (p == tree) return p;
        if (frost::NavMeshHit q;
            nav.samplePosition(p, LevelManagementScript::NAVMESH_SEARCH_RADIUS, q)) {
            if (nav.calculatePath(q.position, _navMeshClosestPosition,
                                  *_navMeshClosestSearchPath) &&
                _navMeshClosestSearchPath->status == frost::NavMeshPathStatus::Complete)
                return q.position;
        }
        p = frost::moveTowards(p, tree, LevelManagementScript::NAVMESH_SEARCH_RADIUS);
    }
}

}  // namespace VELKT
