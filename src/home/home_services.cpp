// The home screen's share button and its one request to the news page.
#include "flow/game_link_share.h"
#include "home/wingle_home_manager.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"

namespace wingle {

void Wingle_Home_manager::Share_Game() {
    click();
    start_routine(Share_Game_1(engine()));
}

// Nothing depends on the answer; the request only shows in the log.
Routine Wingle_Home_manager::data() {
    const HttpRequestHandle request =
        engine().device().http().get(engine().device().app().data_url);
    while (!request->done()) co_await next_frame();
    Log::info("home data request done: " + request->describe());
}

}  // namespace wingle
