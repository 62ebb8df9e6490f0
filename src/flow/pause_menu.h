#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wingle {

// The pause of a run: its button, Escape, the back key and a gamepad's start open the pause
// panel, and so does the app going into the background. Game time and sound stand still until
// the player resumes, and a flight goes on only after a 3-2-1. The run screen's home button asks
// before it throws a run away.
class Pause_Menu : public Component {
  public:
    static inline Ref<Pause_Menu> Instance;

    Ref<SceneObject> Pause_Button;
    // Child 0 the box: resume, home, and retry when the run is a challenge.
    Ref<SceneObject> Pause_Panel;
    // Child 0 the box: yes (leave) and no (stay).
    Ref<SceneObject> Leave_Panel;
    Ref<Label> Countdown;
    // The result panels: while one shows, there is nothing to pause.
    Ref<SceneObject> Over_Panel;
    Ref<SceneObject> Done_Panel;

    static constexpr double countdown_seconds = 3;

    void awake() override;
    void start() override;
    void update() override;
    // Whatever takes the player off the run screen while the pause holds time and sound (a tap
    // that ends a watched replay) lets them go: the next screen runs and sounds.
    void on_destroy() override;

    void Pause();
    void Resume();
    // The run screen's home button: asks first while a run is under way; false when there is
    // nothing to ask about.
    bool Ask_Leave();
    void Leave();
    void Retry();

    bool paused() const { return paused_; }
    bool counting_down() const { return counting_from_ >= 0; }

  private:
    bool can_pause() const;
    bool run_under_way() const;
    void show(SceneObject& panel);
    void hold_time();
    void release_time();
    void handle_keys();
    void count_down();
    void go_to(const std::string& scene);

    bool paused_ = false;
    float held_scale_ = 1;
    double counting_from_ = -1;
    double leaving_at_ = -1;
    std::string leaving_to_;
};

}  // namespace wingle
