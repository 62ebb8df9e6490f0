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
    float jumpForce = normal_flight.jump;
    bool _Start_Playing = false;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const Contact& contact) override;
    void on_trigger_enter(const Contact& contact) override;

    float forward_speed() const { return forwardSpeed; }
    bool tap_waiting() const { return Mouse_Down; }
    // A tap that jumps at the next step, as a replay gives it.
    void queue_jump() { Mouse_Down = true; }
    // Off while a replay plays: its taps come from the file, not the pointer.
    static inline bool pointer_jumps = true;

    // The forward force of normal mode for a score.
    static float speed_for_score(int score);

    // How a mode flies: the jump's vertical speed, the forward force and the body's gravity scale.
    struct Flight_Constants {
        float jump, speed, gravity_scale;
    };
    static constexpr Flight_Constants normal_flight{7, 3.5f, 2};
    static Flight_Constants constants_for(int mode);

    // The ball's collider, and the small centre that must pass through a hoop's opening.
    static constexpr float radius = 0.36f;
    static constexpr float centre_radius = 0.1f;
    // The ball's body.
    static constexpr float mass = 1;
    static constexpr float drag = 1;

    static constexpr const char* flap_state = "Player_E_Anim";

    // The finish: a push forward and five hops, drawn frame by frame for 60 Hz (3.5 a frame, a
    // hop every 20 frames) and run on game time so that it looks the same at any refresh rate.
    static constexpr float finish_push = 3.5f * 60 / 50;  // a physics step's share
    static constexpr int finish_hops = 5;
    static constexpr double finish_hop_gap = 1.0 / 3;
    static constexpr float finish_hop_speed = 4;

  private:
    Routine Challenge_Done();
    void restart_flap();

    float forwardSpeed = normal_flight.speed;
    bool Mouse_Down = false;
    bool finishing_ = false;
};

}  // namespace wingle
