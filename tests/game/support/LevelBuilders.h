// Pieces of small levels that game tests build in code.
#pragma once

#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/snowmen/SnowmanScript.h"

namespace level_builders {

// A box collider whose top face lies at the object's height.
inline frost::Object& box(frost::Scene& s, const char* name, frost::Vec3 position, frost::Vec3 size,
                          int layer, frost::Object* parent = nullptr) {
    frost::Object& o = s.createObject(name, parent);
    o.setLayer(layer);
    o.setPosition(position);
    auto& c = o.addComponent<frost::BoxCollider>();
    c.setSize(size);
    c.setCenter({0, -size.y * 0.5f, 0});
    return o;
}

// A snowman template as the level uses it: capsule, agent, behaviour and aim point.
inline frost::Object& snowmanTemplate(frost::Scene& templates) {
    frost::Object& snowman = templates.createObject("Snowman");
    snowman.setTag("Snowman");
    auto& capsule = snowman.addComponent<frost::CapsuleCollider>();
    capsule.setRadius(0.5f);
    capsule.setHeight(1.9f);
    capsule.setCenter({0, 0.95f, 0});
    auto& agent = snowman.addComponent<frost::NavMeshAgent>();
    agent.radius = 0.5f;
    auto& s = snowman.addComponent<VELKT::SnowmanScript>();
    s.navMeshAgent = agent;
    frost::Object& aim = templates.createObject("Aim", &snowman);
    aim.setLocalPosition({0, 1.1f, 0});
    s.aimPosition = aim;
    return snowman;
}

}  // namespace level_builders
