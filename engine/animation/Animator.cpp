/*
 * Runs named clocks and turns them into bone movement. On each late update, advance adds the
 * scaled step to every state's time and hands the interval to the state's clip for events;
 * applyPose then blends the clips and writes the bones' local transforms. Clips read the
 * parameters back through the animator passed to their sampler. The rest transforms captured at
 * the first posing are the base for every later one, so offsets never pile up from frame to frame.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include <algorithm>

namespace frost {

static const char* typeName(Animator::ParameterType type) {
    switch (type) {
        case Animator::ParameterType::Float:
            return "float";
        case Animator::ParameterType::Int:
            return "int";
        case Animator::ParameterType::Bool:
            return "bool";
        case Animator::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// First entry of a parameter, layer or state list with that name, or null.
template <class List>
static auto* byName(List& list, std::string_view name) {
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    // The cast gives null the same pointer type as &entry, const or not, which the deduced return
    // type requires. front() is not evaluated, so an empty list is fine.
    return static_cast<decltype(&list.front())>(nullptr);
}

void Animator::Parameter::reflect(Fields& f) {
    f("name", name)("type", type)("value", value);
}
void Animator::RigLayer::reflect(Fields& f) {
    f("name", name)("weight", weight);
}
void Animator::State::reflect(Fields& f) {
    f("name", name)("speed", speed)("motion", motion)("weight", weight);
}
void Animator::Bone::reflect(Fields& f) {
    f("name", name)("target", target);
}

const Animator::Parameter* Animator::findParameter(std::string_view name) const {
    return byName(parameters, name);
}

// The result points into `parameters` and is valid only until the next append, so the setters use
// it at once.
Animator::Parameter* Animator::writable(std::string_view name, ParameterType type) {
    Parameter* p = byName(parameters, name);
    if (!p) {
        parameters.push_back({std::string(name), type, 0});
        return &parameters.back();
    }
    if (p->type == type) return p;
    log::warning("Animator on " + object().name() + ": parameter '" + std::string(name) +
                 "' is a " + typeName(p->type) + ", not a " + typeName(type));
    return nullptr;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = writable(name, ParameterType::Float)) p->value = value;
}
float Animator::getFloat(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p ? static_cast<float>(p->value) : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Parameter* p = writable(name, ParameterType::Int)) p->value = value;
}
// Getters convert without checking the type: a Float holding 2.7 reads as 2 here.
int Animator::getInteger(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p ? static_cast<int>(p->value) : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = writable(name, ParameterType::Bool)) p->value = value ? 1 : 0;
}
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p && p->value != 0;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = writable(name, ParameterType::Trigger)) p->value = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = writable(name, ParameterType::Trigger)) p->value = 0;
}
// Triggers are stored as 0 or 1 like bools, so this peeks without clearing; consumeTrigger is the
// call that clears.
bool Animator::getTrigger(std::string_view name) const {
    return getBool(name);
}

// Unlike the setters, this neither declares an unknown name nor warns about a parameter of another
// type.
bool Animator::consumeTrigger(std::string_view name) {
    Parameter* p = byName(parameters, name);
    if (!p || p->type != ParameterType::Trigger) return false;
    bool set = p->value != 0;
    p->value = 0;
    return set;
}

Animator::RigLayer* Animator::rigLayer(std::string_view name) {
    return byName(rigLayers, name);
}

float Animator::rigWeight(std::string_view name) const {
    const RigLayer* r = byName(rigLayers, name);
    return r ? r->weight : 0.0f;
}

void Animator::setRigWeight(std::string_view name, float weight) {
    if (RigLayer* r = rigLayer(name)) {
        r->weight = clamp01(weight);
    } else {
        rigLayers.push_back({std::string(name), clamp01(weight)});
    }
}

Animator::State* Animator::state(std::string_view name) {
    return byName(states, name);
}

float Animator::stateTime(std::string_view name) const {
    const State* s = byName(states, name);
    return s ? s->time : 0.0f;
}

// An unknown state is ignored, not added as setRigWeight does with a layer. The jump fires no
// events, because advance looks only at the interval it adds itself.
void Animator::setStateTime(std::string_view name, float seconds) {
    if (State* s = state(name)) s->time = seconds;
}

void Animator::advance(float dt) {
    for (State& s : states) {
        float from = s.time;
        // The time moves before the checks below, so a state with no clip or a low weight still
        // keeps time. With dt 0.1, speed 2 and state speed 0.5, it gains 0.1.
        s.time += dt * speed * s.speed;
        if (!presented_ || !onEvent || s.motion.empty() || s.weight < eventWeight) continue;
        // onEvent is called while `states` is being iterated, so a listener must not add or remove
        // states.
        if (const AnimationClip* clip = AnimationClipLibrary::find(s.motion))
            clip->eventsBetween(from, s.time, onEvent);
    }
    if (presented_ && !bones.empty()) applyPose();
}

// `rest_` is left empty, so a clone with bones captures the rest transforms of its own targets
// when first posed.
Animator::Animator(const Animator& other)
    : Component(other),
      updateMode(other.updateMode),
      speed(other.speed),
      parameters(other.parameters),
      rigLayers(other.rigLayers),
      states(other.states),
      bones(other.bones),
      eventWeight(other.eventWeight) {}

void Animator::captureRest() {
    std::vector<std::string> names;
    rest_.clear();
    for (const Bone& b : bones) {
        // A bone without a target still gets an entry, which keeps `rest_` and both poses at the
        // same indices as `bones`.
        names.push_back(b.name);
        Object* o = b.target.get();
        rest_.push_back(o ? Rest{o->localPosition(), o->localRotation()} : Rest{});
    }
    pose_.reset(names);
    scratch_.reset(std::move(names));
}

void Animator::applyPose() {
    // Only the count is compared, so exchanging a bone's name or target without changing the count
    // keeps the earlier capture.
    if (rest_.size() != bones.size()) captureRest();
    pose_.clear();
    for (const State& s : states) {
        if (s.motion.empty() || s.weight <= 0.0f) continue;
        const AnimationClip* clip = AnimationClipLibrary::find(s.motion);
        if (!clip) continue;
        // Samplers add to what the pose already holds, so the previous clip's offsets have to be
        // cleared first.
        scratch_.clear();
        clip->sample(*this, s.time, scratch_);
        // Capped at 1 because blend would otherwise scale positions past the clip's own offsets.
        // Rotations are multiplied in, so the order of `states` can affect the result.
        pose_.blend(scratch_, std::min(s.weight, 1.0f));
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        Object* o = bones[i].target.get();
        if (!o) continue;
        const BonePose& p = pose_.at(i);
        // Written from the rest transform, so local changes made to a bone elsewhere are replaced
        // at each posing.
        o->setLocalPosition(rest_[i].position + p.position);
        o->setLocalRotation(rest_[i].rotation * p.rotation);
    }
}

void Animator::lateUpdate() {
    advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::reflect(Fields& f) {
    f("updateMode", updateMode)("speed", speed)("parameters", parameters)("rigLayers", rigLayers)(
        "states", states)("bones", bones)("eventWeight", eventWeight);
}

}  // namespace frost
