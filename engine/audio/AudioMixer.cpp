/*
 * Resolves group names and exposed parameters into the gain and pitch a source receives.
 * groupGain() and groupPitch() walk from a group up through its parents, asking property() for
 * each value, which prefers a matching exposed parameter over the group's own field. Values set at
 * run time live in overrides_, apart from the reflected data, so clearing one brings the default
 * back.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frost {

float decibelsToGain(float dB) {
    // -20 dB gives 0.1; the cutoff makes -80 dB exactly 0 where the formula would still give
    // 0.0001.
    return dB <= -80.0f ? 0.0f : std::pow(10.0f, dB / 20.0f);
}
float gainToDecibels(float gain) {
    // A gain of 1e-4 is -80 dB, so the test also keeps zero and negative gains away from the
    // logarithm.
    return gain <= 1e-4f ? -80.0f : std::max(-80.0f, 20.0f * std::log10(gain));
}

void AudioMixer::Group::reflect(Fields& f) {
    f("name", name)("parent", parent)("volume", volume)("pitch", pitch);
}
void AudioMixer::ExposedParameter::reflect(Fields& f) {
    f("name", name)("defaultValue", defaultValue)("group", group)("property", property);
}

const AudioMixer::Group* AudioMixer::findGroup(std::string_view name) const {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

// The first group without a parent, or null when there is none.
const AudioMixer::Group* AudioMixer::master() const {
    for (const Group& g : groups)
        if (g.parent.empty()) return &g;
    return nullptr;
}

const AudioMixer::ExposedParameter* AudioMixer::exposed(std::string_view name) const {
    for (const ExposedParameter& p : exposedParameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    if (!exposed(name)) return false;
    // At most one override exists per name, since a repeated set replaces the value in place.
    for (Override& o : overrides_) {
        if (o.name == name) {
            o.value = value;
            return true;
        }
    }
    overrides_.push_back({std::string(name), value});
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& value) const {
    const ExposedParameter* p = exposed(name);
    if (!p) return false;
    // The output is written only once the name is known to be exposed, so a refused call leaves
    // the caller's value alone.
    value = p->defaultValue;
    for (const Override& o : overrides_)
        if (o.name == name) value = o.value;
    return true;
}

bool AudioMixer::clearFloat(std::string_view name) {
    if (!exposed(name)) return false;
    std::erase_if(overrides_, [name](const Override& o) { return o.name == name; });
    return true;
}

float AudioMixer::property(const Group& g, Property p) const {
    // The first parameter that matches both group and property decides; later matches are ignored.
    for (const ExposedParameter& e : exposedParameters) {
        if (e.group != g.name || e.property != p) continue;
        float value = e.defaultValue;
        getFloat(e.name, value);
        return value;
    }
    return p == Property::Volume ? g.volume : g.pitch;
}

// Chains are short; a depth cap keeps a cycle in scene data from hanging the mix.
float AudioMixer::groupGain(std::string_view name) const {
    // Two chained groups at -20 dB each give 0.1 * 0.1 = 0.01. A parent name that matches no group
    // ends the chain, and with neither the group nor a master found the gain stays 1.
    const Group* g = findGroup(name);
    if (!g) g = master();
    float gain = 1.0f;
    for (int depth = 0; g && depth < 16;
         ++depth, g = g->parent.empty() ? nullptr : findGroup(g->parent))
        gain *= decibelsToGain(property(*g, Property::Volume));
    return gain;
}

float AudioMixer::groupPitch(std::string_view name) const {
    const Group* g = findGroup(name);
    if (!g) g = master();
    float pitch = 1.0f;
    for (int depth = 0; g && depth < 16;
         ++depth, g = g->parent.empty() ? nullptr : findGroup(g->parent))
        pitch *= property(*g, Property::Pitch);
    return pitch;
}

void AudioMixer::reflect(Fields& f) {
    f("groups", groups)("exposedParameters", exposedParameters);
}

}  // namespace frost
