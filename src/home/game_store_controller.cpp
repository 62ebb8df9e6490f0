/*
 * Builds the list of games once at start, making one entry from the prefab for each record in
 * order.
 */
#include "home/game_store_controller.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace wingle {

void GameStoreController::start() {
    for (const Game_Data& record : game_data) Add_Entry(record);
}

void GameStoreController::Add_Entry(const Game_Data& record) {
    SceneObject& entry = engine().instantiate(Game_Prefab);
    entry.set_parent(&Game_Content.get(), true);
    // Set after the parenting, so the entry ends at scale 1 within the list.
    entry.scale = {1, 1, 1};
    entry.child(0).child(0).component<Image>().sprite = record.Icon;
    entry.child(1).component<Label>().text = record.Name;
    Button& button = entry.component<Button>();
    button.remove_all_listeners();
    // The record is captured by value, so the link does not depend on game_data staying unchanged.
    button.add_listener([&engine = engine(), record] { engine.device().urls().open(record.Link); });
}

}  // namespace wingle
