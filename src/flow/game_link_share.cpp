/*
 * Waits a moment, joins a fixed line with the game's store address, and hands both to Android as a
 * send intent through the Java bridge.
 */
#include "flow/game_link_share.h"

#include "platform/device/device.h"

namespace wingle {

Routine Share_Game_1(Engine& engine) {
    // The engine is held by reference across this wait, so it must outlive the routine.
    co_await wait_seconds(0.25);
    const AppInfo& app = engine.device().app();
    const std::string text = std::string("Download and Enjoy This Amazing Game ") + "\n" + " " +
                             app.store_details_url + app.package_id;

    ObjectBridge& bridge = engine.device().bridge();
    const bridge_object intent = bridge.create(java::intent_class);
    bridge.call(intent, "setAction", {bridge.get_static_string(java::intent_class, "ACTION_SEND")});
    bridge.call(intent, "setType", {std::string("text/plain")});
    // The product name goes in as the subject, apart from the text that holds the link.
    bridge.call(intent, "putExtra",
                {bridge.get_static_string(java::intent_class, "EXTRA_SUBJECT"), app.product_name});
    bridge.call(intent, "putExtra",
                {bridge.get_static_string(java::intent_class, "EXTRA_TEXT"), text});
    const bridge_object activity = bridge.get_static_object(java::player_class, "currentActivity");
    bridge.call(activity, "startActivity", {intent});
}

}  // namespace wingle
