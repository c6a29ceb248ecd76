// Named parameters that game code sets and procedural clips read, rig layers
// with weights, and a running time per named state. There is no state
// machine: a clip picks its pose from the parameters and its state's time.
//
// It advances after the game's updates and before their late updates, by the
// frame delta times `speed`: the game clock (Normal) or the real clock
// (UnscaledTime, for animals that idle in a paused menu).
//
// Setting an unknown parameter declares it with that type; setting one of
// another type logs a warning and changes nothing. Unknown names read as 0 or false.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

class Animator : public Component {
  public:
    static constexpr int kExecutionOrder = -1000;

    enum class UpdateMode { Normal, UnscaledTime };
    enum class ParameterType { Float, Int, Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        double value = 0;  // floats, ints and flags (0 or 1) alike
        void reflect(Fields& f);
    };
    struct RigLayer {
        std::string name;
        float weight = 1.0f;  // 0..1
        void reflect(Fields& f);
    };
    struct State {
        std::string name;
        float speed = 1.0f;
        float time = 0.0f;  // seconds; not saved in scene files
        void reflect(Fields& f);
    };

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;
    std::vector<Parameter> parameters;
    std::vector<RigLayer> rigLayers;
    std::vector<State> states;

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    // True once per setTrigger: what a clip calls when it reacts.
    bool consumeTrigger(std::string_view name);
    const Parameter* findParameter(std::string_view name) const;

    RigLayer* rigLayer(std::string_view name);
    float rigWeight(std::string_view name) const;  // 0 for an unknown layer
    void setRigWeight(std::string_view name, float weight);

    State* state(std::string_view name);
    float stateTime(std::string_view name) const;  // 0 for an unknown state
    void setStateTime(std::string_view name, float seconds);

    // Moves every state's time on by dt times speed and the state's speed.
    void advance(float dt);

    void reflect(Fields& f) override;
    void lateUpdate() override;

  private:
    Parameter* writable(std::string_view name, ParameterType type);
};

}  // namespace frost
