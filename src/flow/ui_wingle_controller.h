#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/ui/label.h"
#include "run/run_flow.h"

namespace wingle {

// The normal run from the start button to the result panel and back: score, best score, game
// over, continue.
class UI_Wingle_Controller : public Run_Flow {
  public:
    static inline Ref<UI_Wingle_Controller> Instance;

    Ref<SceneObject> Start_Button;
    Ref<Label> Score_text;
    Ref<SceneObject> Over_Panel;
    Ref<SceneObject> Fall_Ring;
    // The result panel's ribbon for a run that beat the best score it started with.
    Ref<SceneObject> New_Best;

    void awake() override;
    void start() override;
    // Counts the steps after a game over: the ball stops in a physics step, at any frame rate.
    void fixed_update() override;

    void Start_Game();
    void Update_Score(int i);
    void Game_Over() override;
    void Continue_Game();

    void Hoop_Missed(SceneObject& hoop) override;
    void Hoop_Passed(int combo) override { Update_Score(combo); }

    int score() const { return Score; }

  private:
    Routine Game_Over_1();
    Routine Fad_In(Ref<SceneObject> panel);

    void celebrate_new_best();

    Template confetti_;  // looked up once, with the scene
    int Score = 0;
    int best_at_start = 0;
    int steps_since_over_ = -1;  // -1 while flying
};

}  // namespace wingle
