#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace frost {

void AudioMixer::Group::reflect(Fields& f) { f("name", name)("parent", parent); }
void AudioMixer::ExposedParameter::reflect(Fields& f) { f("name", name)("defaultValue", defaultValue); }

const AudioMixer::Group* AudioMixer::findGroup(std::string_view name) const {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

const AudioMixer::ExposedParameter* AudioMixer::exposed(std::string_view name) const {
    for (const ExposedParameter& p : exposedParameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    if (!exposed(name)) return false;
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

void AudioMixer::reflect(Fields& f) { f("groups", groups)("exposedParameters", exposedParameters); }

}  // namespace frost
