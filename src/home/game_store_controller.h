#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "platform/render/sprite.h"

namespace wingle {

class SceneObject;

// One of the maker's other games as its list shows it.
struct Game_Data {
    Sprite Icon;
    std::string Name;
    std::string Link;
};

// Fills the other-games list: one entry per record, after what the content already holds, each
// opening its own link at the tap.
class GameStoreController : public Component {
  public:
    Ref<SceneObject> Game_Content;
    // One entry: a button on its own object, the icon image on child 0 of child 0, the name label
    // on child 1.
    Template Game_Prefab;
    std::vector<Game_Data> game_data;

    void start() override;

  private:
    void Add_Entry(const Game_Data& record);
};

}  // namespace wingle
