#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace wingle {

// What a track animates on its target object.
enum class anim_property { rotation, position_x, position_y, scale_x, scale_y };

struct Keyframe {
    float time;
    float value;
};

// One property of one object below the animator, reached by child indices from it.
struct AnimationTrack {
    std::vector<int> path;
    anim_property property = anim_property::rotation;
    std::vector<Keyframe> keys;  // by time; values between keys are eased
};

struct AnimationState {
    float duration = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
};

// Plays named states made of keyframes; one state at a time.
class Animator : public Component {
  public:
    std::map<std::string, AnimationState> states;
    std::string default_state;

    // Starts the state from its beginning, also when it is already playing.
    void play(const std::string& state);
    const std::string& current() const { return current_; }
    float state_time() const { return t_; }

    void start() override;
    void update() override;

  private:
    void apply();
    std::string current_;
    float t_ = 0;
};

}  // namespace wingle
