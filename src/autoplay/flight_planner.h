#pragma once

#include <memory>
#include <vector>

#include "autoplay/course_view.h"
#include "autoplay/flight_model.h"

namespace wingle {

// What the built-in player knows when it decides whether to tap.
struct Flight_Question {
    Flight_Model model;
    Ball_State ball;
    float ball_radius = Player_Script::radius;
    float centre_radius = Player_Script::centre_radius;
    // The first step ahead that a tap made now can reach (the pointer is read in the next frame
    // and the jump is applied at the step after that).
    int first_free_step = 1;
    // A frame's length in steps and how far into a step this frame ends: the taps of the frames
    // to come land only at the steps that follow their frames, so a frame longer than a step
    // leaves steps that no tap reaches. 0 when every step from `first_free_step` on is reached.
    float frame_steps = 0;
    float phase = 0;
    // A tap made earlier that jumps at the very next step.
    bool jump_pending = false;
    // A force that already waits to act over the next step (a hoop's pull).
    Vec2 pending_force;
    int horizon = 70;  // steps looked ahead

    // The steps that go by in that many frames from now.
    int steps_in_frames(int frames) const;
    // Whether a tap made now or in a frame to come can jump at this step ahead.
    bool reaches(int step) const;
};

struct Flight_Plan {
    bool tap_now = false;
    // A way through every hoop and past every obstacle for the whole look-ahead was found.
    bool safe = false;
    std::vector<Ball_State> path;  // the ball after each step
    std::vector<bool> jumps;       // whether the plan jumps at each step
};

// Looks ahead over the steps to come, trying taps at each of them, for the flight that passes
// through the hoops' openings closest to their middles, touches no rim and no obstacle, and ends
// well placed for the next hoop.
// The same search, keeping its buffers from one plan to the next.
class Flight_Planner {
  public:
    Flight_Planner();
    ~Flight_Planner();
    Flight_Planner(Flight_Planner&&) noexcept;
    Flight_Planner& operator=(Flight_Planner&&) noexcept;

    // Fills `out` in place, reusing its buffers too.
    void plan(const Flight_Question& q, const std::vector<Seen_Object>& course, Flight_Plan& out);
    // Carries the last plan, `out`, on after `done` of its steps were flown as planned: what the
    // taps already made leave open is kept and grown to look as far ahead again, instead of
    // planning anew; the steps from where the course's news reaches are grown again. False, with
    // `out` no longer of use, when the course is not as it was foreseen or nothing safe follows;
    // then plan anew.
    bool carry_on(const Flight_Question& q, const std::vector<Seen_Object>& course, int done,
                  Flight_Plan& out);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

Flight_Plan plan_flight(const Flight_Question& q, const std::vector<Seen_Object>& course);

}  // namespace wingle
