#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_material.h"

namespace wingle {

// The winged ball: turns taps into jumps, pushes forward, sets the flight constants of the mode,
// ends the run at an obstacle and plays the finish of a challenge.
class Player_Script : public Component {
  public:
    static inline Ref<Player_Script> Instance;

    Ref<Body> Rb;
    PhysicsMaterial Player_Material;
    int combo = 1;
    int score = 0;
    float jumpForce = 7;
    bool _Start_Playing = false;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const Contact& contact) override;
    void on_trigger_enter(const Contact& contact) override;

    float forward_speed() const { return forwardSpeed; }
    bool tap_waiting() const { return Mouse_Down; }

    // The forward force of normal mode for a score.
    static float speed_for_score(int score);

    static constexpr const char* flap_state = "Player_E_Anim";

  private:
    Routine Challenge_Done();
    void restart_flap();

    float forwardSpeed = 3.5f;
    bool Mouse_Down = false;
};

}  // namespace wingle
