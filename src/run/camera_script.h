#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/render/sprite.h"

namespace wingle {

// The main camera of a run: makes the ball and dresses it and every hoop with the chosen skins,
// follows the ball to the right while it flies, and leads the run screen's way home.
class CameraScript : public Component {
  public:
    Template Ball_Prefab;
    std::vector<Sprite> All_Balls;
    std::vector<Sprite> All_Wings;
    std::vector<Sprite> Rings_L;
    std::vector<Sprite> Rings_R;

    void awake() override;
    void start() override;
    void update() override;
    // Follows the ball in every step too, so that where it stands when a flight ends (which
    // places the ball of a continue) is the same at any frame rate.
    void fixed_update() override;

    void Home();

    SceneObject* ball() const { return player.get_or_null(); }

  private:
    Routine Set_Ring();
    Routine Home1();
    void follow();
    void dress_ball(SceneObject& ball);

    Ref<SceneObject> player;
    Ref<SceneObject> player_tra;
    float offsetX = 0;
};

}  // namespace wingle
