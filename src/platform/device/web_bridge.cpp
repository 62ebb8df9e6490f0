/*
 * Turns a started send intent into a browser share: started() picks out text, subject and at most
 * one picture, and web_share does the rest in JavaScript. The outcome arrives later through
 * promises; a successful copy calls back into wingle_share_copied, which shows the toast.
 */
#include "platform/device/web_bridge.h"

#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/files.h"

namespace wingle {
namespace {

// The JavaScript callback carries no context, so the device is kept here. The destructor clears
// it, and a copy that finishes afterwards shows nothing.
Device* toast_device = nullptr;

// Text only: the share sheet, or the clipboard where there is none (or it failed). A share the
// player dismissed is left at that.
EM_JS(void, web_share, (const char* text_c, const char* title_c, const char* file_c), {
    var text = UTF8ToString(text_c), title = UTF8ToString(title_c), path = UTF8ToString(file_c);
    var copy = function() {
        var done = function() {
            Module._wingle_share_copied();
        };
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).then(
                done, function(e) { console.warn('share: the clipboard refused the text: ' + e); });
        } else {
            console.warn('share: neither a share sheet nor a clipboard here');
        }
    };
    var data = {text : text};
    if (title) data.title = title;
    if (path) {
        // A picture that cannot be read, or that the browser cannot share, is left out and the
        // text is still shared.
        try {
            var bytes = FS.readFile(path);
            var name = path.substring(path.lastIndexOf('/') + 1);
            var file = new File([bytes], name, {
                type:
                    'image/png'
            });
            if (navigator.canShare && navigator.canShare({files : [file]})) data.files = [file];
        } catch (e) {
            console.warn('share: cannot read ' + path + ': ' + e);
        }
    }
    if (!navigator.share) return copy();
    navigator.share(data).catch(function(e) {
        if (!e || e.name != 'AbortError') copy();
    });
});

}  // namespace

WebBridge::WebBridge(Device& device) {
    toast_device = &device;
}

WebBridge::~WebBridge() {
    toast_device = nullptr;
}

void WebBridge::started(const Intent& intent) {
    if (intent.action != android_intent::action_send) {
        Log::warning("the browser only acts on send intents, not " + intent.action);
        return;
    }
    std::string picture;
    const auto streams = intent.streams();
    const std::string scheme = "file://";
    if (intent.type.rfind("image/", 0) == 0 && !streams.empty() &&
        streams.front().rfind(scheme, 0) == 0) {
        picture = streams.front().substr(scheme.size());
        if (!files::exists(picture)) {
            Log::warning("the picture to share is not a file: " + streams.front());
            picture.clear();
        }
    }
    // An empty path means no picture. The temporary strings last until this call returns, and
    // web_share copies them before it starts anything asynchronous.
    web_share(intent.text().c_str(), intent.subject().c_str(), picture.c_str());
}

}  // namespace wingle

// C linkage and KEEPALIVE keep this reachable from the script as Module._wingle_share_copied.
extern "C" EMSCRIPTEN_KEEPALIVE void wingle_share_copied() {
    if (wingle::toast_device) wingle::toast_device->show_toast("Copied to the clipboard");
}
