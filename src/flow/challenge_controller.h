#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace wingle {

// A challenge run: start, game over with retry and home, and the done panel with next and home.
class Challenge_Controller : public Component {
  public:
    static inline Ref<Challenge_Controller> Instance;

    Ref<SceneObject> Start_Button;
    Ref<SceneObject> Over_Panel;
    Ref<SceneObject> Challenge_Done_Panel;

    void awake() override;
    void start() override;

    void Start_Game();
    void Game_Over();
    void Challenge_Done();

  private:
    Routine Game_Over_1();
    Routine Fad_In(Ref<SceneObject> panel);
};

}  // namespace wingle
