// Mixer groups that sources route to by name, and the named parameters the
// game drives (volumes in dB, pitches as factors). Only exposed parameters can
// be set: a name the mixer does not expose is refused, as a typo in scene
// data should be. clearFloat() hands a parameter back to its default.
//
// A group's volume and pitch apply to everything routed to it and to its
// child groups: the gain of a group is the product of its chain's gains.
// An exposed parameter drives one property of one group; without one the
// group's own value holds.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

class AudioMixer : public Component {
  public:
    enum class Property { Volume, Pitch };

    struct Group {
        std::string name;
        std::string parent;   // empty for the master group
        float volume = 0.0f;  // dB
        float pitch = 1.0f;
        void reflect(Fields& f);
    };
    struct ExposedParameter {
        std::string name;
        float defaultValue = 0.0f;
        std::string group;  // the group it drives; empty: none (a value only)
        Property property = Property::Volume;
        void reflect(Fields& f);
    };

    std::vector<Group> groups;
    std::vector<ExposedParameter> exposedParameters;

    const Group* findGroup(std::string_view name) const;

    // False, changing nothing, for a name that is not exposed.
    bool setFloat(std::string_view name, float value);
    bool getFloat(std::string_view name, float& value) const;
    bool clearFloat(std::string_view name);

    // The linear gain and pitch factor a source routed to `group` gets from
    // the mixer (the master group for an empty or unknown name).
    float groupGain(std::string_view group) const;
    float groupPitch(std::string_view group) const;

    void reflect(Fields& f) override;

  private:
    struct Override {
        std::string name;
        float value;
    };
    const ExposedParameter* exposed(std::string_view name) const;
    float property(const Group& g, Property p) const;
    const Group* master() const;
    std::vector<Override> overrides_;
};

// dB to a linear factor and back; -80 dB and below count as silence.
float decibelsToGain(float dB);
float gainToDecibels(float gain);

}  // namespace frost
