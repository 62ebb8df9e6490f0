// The home screen's panel of the maker's other games and its two store links.
#include "home/wingle_home_manager.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"

namespace wingle {

void Wingle_Home_manager::More_Game() {
    click();
    Ball->set_active(false);
    GameStore_Panel->set_active(true);
}

void Wingle_Home_manager::Close_GameStorePanel() {
    click();
    Ball->set_active(true);
    GameStore_Panel->set_active(false);
}

void Wingle_Home_manager::Rate_Game() {
    click();
    const AppInfo& app = engine().device().app();
    start_routine(Open_Link(app.store_details_url + app.package_id));
}

void Wingle_Home_manager::Play_OtherGame() {
    start_routine(Open_Link(Featured_Game_URL));
}

Routine Wingle_Home_manager::Open_Link(std::string url) {
    co_await wait_seconds(0.25);
    engine().device().urls().open(url);
}

}  // namespace wingle
