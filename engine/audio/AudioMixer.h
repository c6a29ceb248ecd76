// Mixer groups that sources route to by name, and the named parameters the
// game drives (volumes in dB, pitches as factors). Only exposed parameters can
// be set: a name the mixer does not expose is refused, as a typo in scene
// data should be. clearFloat() hands a parameter back to its default.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

class AudioMixer : public Component {
public:
    struct Group {
        std::string name;
        std::string parent;  // empty for the master group
        void reflect(Fields& f);
    };
    struct ExposedParameter {
        std::string name;
        float defaultValue = 0.0f;
        void reflect(Fields& f);
    };

    std::vector<Group> groups;
    std::vector<ExposedParameter> exposedParameters;

    const Group* findGroup(std::string_view name) const;

    // False, changing nothing, for a name that is not exposed.
    bool setFloat(std::string_view name, float value);
    bool getFloat(std::string_view name, float& value) const;
    bool clearFloat(std::string_view name);

    void reflect(Fields& f) override;

private:
    struct Override {
        std::string name;
        float value;
    };
    const ExposedParameter* exposed(std::string_view name) const;
    std::vector<Override> overrides_;
};

}  // namespace frost
