#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// The skin selection: three tabs over the hoop, ball and wing grids, locks by best score and
// challenges cleared, and the unlock-hint panel of a locked skin. The choices are the saved keys
// "Ring", "Player" and "Wing"; every change redresses the home ball.
class Selection_Controller : public Component {
  public:
    Ref<SceneObject> Suggestion2_Panel;
    Ref<SceneObject> Ring_btn;
    Ref<SceneObject> Ball_btn;
    Ref<SceneObject> Wing_btn;
    Ref<SceneObject> Rings_Panel;
    Ref<SceneObject> Balls_Panel;
    Ref<SceneObject> Wings_Panel;
    std::string Item;
    int Index = 0;

    static constexpr const char* ring = "ring";
    static constexpr const char* player = "player";
    static constexpr const char* wing = "wing";

    void awake() override;

    void Unlock_Item();
    void Open_Panel();
    void Check_Lock_Item();
    void Select_Item(const std::string& str);
    void Open_Suggestion2_Panel(const std::string& item, int i);
    // The unlock-hint panel's unlock button.
    void Unlock_Button();
    void Use_Ring_Or_Ball();

  private:
    void Show_Tab(const Ref<SceneObject>& tab, const Ref<SceneObject>& grid);
    void click();
};

}  // namespace wingle
