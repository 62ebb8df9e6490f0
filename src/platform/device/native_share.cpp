/*
 * Builds an Android send intent step by step through the bridge and starts it on the current
 * activity. A typed read that gets the wrong kind of value throws bridge_error, which leaves here
 * before anything is started.
 */
#include "platform/device/native_share.h"

namespace wingle {

void share_image(ObjectBridge& bridge, const ImageShare& share) {
    const char* intent_class = java::intent_class;
    // Text "Hi" with address "U" becomes "Hi", a line break and "U".
    const std::string body = share.url.empty() ? share.text : share.text + "\n" + share.url;

    const bridge_object intent = bridge.create(intent_class);
    bridge.call(intent, "setAction", {bridge.get_static_string(intent_class, "ACTION_SEND")});
    bridge.call(intent, "setType", {share.mime_type});
    bridge.call(intent, "putExtra",
                {bridge.get_static_string(intent_class, "EXTRA_SUBJECT"), share.subject});
    bridge.call(intent, "putExtra", {bridge.get_static_string(intent_class, "EXTRA_TEXT"), body});

    const bridge_object uri =
        bridge.call_static_object(java::uri_class, "parse", {"file://" + share.file_path});
    const bridge_object list = bridge.create(java::array_list_class);
    bridge.call(list, "add", {uri});
    bridge.call(intent, "putParcelableArrayListExtra",
                {bridge.get_static_string(intent_class, "EXTRA_STREAM"), list});

    // The chooser is itself an intent wrapping the first, so either can be started the same way;
    // without it the title is unused.
    bridge_object started = intent;
    if (share.chooser) {
        started =
            bridge.call_static_object(intent_class, "createChooser", {intent, share.chooser_title});
    }
    const bridge_object activity = bridge.get_static_object(java::player_class, "currentActivity");
    bridge.call(activity, "startActivity", {started});
}

}  // namespace wingle
