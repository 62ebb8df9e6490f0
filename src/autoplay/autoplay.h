#pragma once

#include "autoplay/course_view.h"
#include "autoplay/flight_planner.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

class Engine;
class Player_Script;

// A built-in player for `--autoplay` and soak tests. It presses the run's buttons (start,
// continue, and in a challenge next or retry) and taps through the hoops, through the pointer
// as a player's finger would, deciding from what is on screen: the ball, its speed, and the hoops
// and obstacles in view.
class Autoplay : public Component {
  public:
    // Adds a player to the scene that has just been loaded.
    static Autoplay& join(Engine& e);

    void update() override;
    void fixed_update() override { ++steps_; }

    int taps() const { return taps_; }
    int clicks() const { return clicks_; }
    const Flight_Plan& plan() const { return plan_; }

    // How long a button must have been on screen before it is pressed, as a player takes a moment.
    static constexpr double reaction_seconds = 0.3;

  private:
    SceneObject* button_to_press() const;
    bool shown(const Ref<SceneObject>& obj) const;
    bool press_buttons();
    void fly(Player_Script& ball);
    Flight_Question question(Player_Script& ball);
    void time_taps(Flight_Question& q);
    void click(SceneObject& button);
    void tap();

    bool plan_holds(course_news news, const Flight_Question& q) const;
    bool plan_runs_short(const Flight_Question& q) const;
    bool next_jump_reached(const Flight_Question& q, long done) const;
    void note_plan_reach(float ball_radius);
    bool sight_touches_plan() const;

    Course_View view_;
    Flight_Planner planner_;
    Flight_Plan plan_;
    long plan_step_ = 0;  // the step count when the plan was made
    float plan_reach_ = 0;
    long steps_ = 0;
    Ref<SceneObject> waiting_button_;
    double waiting_since_ = 0;
    bool was_flying_ = false;
    int passes_at_start_ = 0;
    int taps_ = 0, clicks_ = 0;
};

}  // namespace wingle
