#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "platform/ui/label.h"

namespace wingle {

class SceneObject;

// The home screen: first-launch values, best score, the music, sound and vibration switches, the
// dressed home ball, the normal run, and the panels of the challenge list, the skin selection and
// the maker's other games. The challenge list's handlers are in challenge_list.cpp, the store
// links' in store_links.cpp.
class Wingle_Home_manager : public Component {
  public:
    static inline Ref<Wingle_Home_manager> Instance;

    Ref<SceneObject> Ball;
    Ref<Label> Best_Score;
    Ref<SceneObject> Home_Panel;
    Ref<SceneObject> Selection_Panel;
    Ref<SceneObject> Challenge_Panel;
    Ref<SceneObject> Suggestion_Panel;
    Ref<SceneObject> GameStore_Panel;
    Ref<SceneObject> Music_btn;
    Ref<SceneObject> Sound_btn;
    Ref<SceneObject> Vibration_btn;
    Ref<SceneObject> Watch_Best;
    Sprite Music_On, Music_Off;
    Sprite Sound_On, Sound_Off;
    Sprite Vibration_On, Vibration_Off;
    std::vector<Sprite> All_Balls;
    std::vector<Sprite> All_Wings;
    // The store page of the featured other game (a setting).
    std::string Featured_Game_URL;

    // Creation step: sets Instance and writes the first-launch values.
    void awake() override;
    // First-frame step: best score, switch icons, the challenge list after a challenge, the ball,
    // the data request.
    void start() override;

    void Set_Player();
    void Normal_Mode();
    void Open_Selection_Panel();
    void Set_False(const Ref<SceneObject>& panel);
    void Music(SceneObject& button);
    void Sound(SceneObject& button);
    void Vibration(SceneObject& button);
    void Btn_Tap();
    void Share_Game();

    // The challenge list.
    void Open_Challenge_Panel();
    // Plays the best normal run back.
    void Watch_Best_Run();
    void Challenge_Mode();

    // The other games and the store links.
    void More_Game();
    void Close_GameStorePanel();
    void Rate_Game();
    void Play_OtherGame();

    // The challenge list's content, whose anchored y position is the scroll position.
    SceneObject& challenge_content() const;

  private:
    void first_launch();
    void click();
    Routine Fad_In(Ref<SceneObject> panel);
    Routine Normal_Mode1();
    Routine Load_Challenge(std::string scene);
    Routine Open_Link(std::string url);
    Routine data();
};

}  // namespace wingle
