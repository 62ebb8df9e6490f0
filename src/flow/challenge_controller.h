#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "run/run_flow.h"

namespace wingle {

// A challenge run: start, game over with retry and home, and the done panel with next and home.
class Challenge_Controller : public Run_Flow {
  public:
    static inline Ref<Challenge_Controller> Instance;

    Ref<SceneObject> Start_Button;
    Ref<SceneObject> Over_Panel;
    Ref<SceneObject> Challenge_Done_Panel;

    void awake() override;
    void start() override;

    void Start_Game();
    void Game_Over() override;
    void Challenge_Done() override;

  private:
    Routine Game_Over_1();
    Routine Fad_In(Ref<SceneObject> panel);
};

}  // namespace wingle
