#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace wingle {

class Player_Script;

// A hoop that judges the ball's passage through it: a rim touch, a pass through the centre, a
// miss; in normal mode it asks the hoop track to move it ahead once the ball has left it behind.
class Ring_Script : public Component {
  public:
    void start() override;
    // In the physics steps, so the course stands where it does at any frame rate.
    void fixed_update() override;
    void on_collision_enter(const Contact& contact) override;
    void on_trigger_enter(const Contact& contact) override;

    bool touched_bad() const { return touchedBad; }
    bool got_point() const { return gotPoint; }

    // The forces of a pass through the centre: the ball is pulled down and nudged forward.
    static constexpr Vec2 pull_down{0, -160};
    static constexpr Vec2 nudge{30, 0};
    // How far past the hoop the ball has missed it when no pass was seen, and how far that is
    // still looked for.
    static constexpr float miss_distance = 0.5f;
    static constexpr float miss_seen_until = 1.5f;

  private:
    Routine find_ball();
    void miss();
    void clean_pass();

    Ref<SceneObject> Player;
    Ref<Player_Script> player_script;
    bool touchedBad = false;
    bool gotPoint = false;
};

}  // namespace wingle
