// Named parameters that game code sets and procedural clips read, rig layers
// with weights, and a running time per named state. There is no state
// machine: game code sets each state's weight and speed, and a state that
// names a clip (AnimationClipLibrary) plays it.
//
// It advances after the game's updates and before their late updates, by the
// frame delta times `speed`: the game clock (Normal) or the real clock
// (UnscaledTime, for animals that idle in a paused menu). Then it fires the
// events its states' clips passed (states of at least eventWeight) to onEvent
// and poses the bones: each bone's rest transform (as it was when first
// posed) plus the weighted offsets of every playing clip.
//
// Poses and events only feed the picture and the sound: with
// setPresented(false) (nothing draws or hears the game) state times still run
// but no bone moves and no event fires.
//
// Setting an unknown parameter declares it with that type; setting one of
// another type logs a warning and changes nothing. Unknown names read as 0 or false.
#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Pose.h"
#include "engine/core/Component.h"

#include <functional>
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
        std::string motion;   // the clip it plays; none: a bare clock
        float weight = 1.0f;  // of its clip in the blend, 0..1
        float time = 0.0f;    // seconds; not saved in scene files
        void reflect(Fields& f);
    };
    struct Bone {
        std::string name;    // what clips call it
        Ref<Object> target;  // the object it moves
        void reflect(Fields& f);
    };

    Animator() = default;
    // A clone keeps the data, not the listener nor the rest pose.
    Animator(const Animator& other);

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;
    std::vector<Parameter> parameters;
    std::vector<RigLayer> rigLayers;
    std::vector<State> states;
    std::vector<Bone> bones;
    float eventWeight = 0.5f;
    // Told of every event fired; set by code.
    std::function<void(const AnimationEvent&)> onEvent;

    static void setPresented(bool presented) { presented_ = presented; }
    static bool presented() { return presented_; }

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

    // Moves every state's time on by dt times speed and the state's speed;
    // when presented, fires the events passed and poses the bones.
    void advance(float dt);
    // Samples every playing clip at its state's time and moves the bones.
    void applyPose();
    // The blended offsets of the last applyPose.
    const Pose& pose() const { return pose_; }

    void reflect(Fields& f) override;
    void lateUpdate() override;

  private:
    Parameter* writable(std::string_view name, ParameterType type);
    void captureRest();

    struct Rest {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Rest> rest_;  // one per bone, once first posed
    Pose pose_, scratch_;
    static inline bool presented_ = true;
};

}  // namespace frost
