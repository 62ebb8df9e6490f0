/*
 * Acts on send intents: a picture goes to an external viewer, anything else to the clipboard as
 * text. Success shows a toast on the device, while refusals and failures are only logged.
 */
#include "platform/device/desktop_bridge.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/files.h"
#include "platform/device/spawn.h"

namespace wingle {

DesktopBridge::DesktopBridge(Device& device, std::string opener)
    : device_(device), opener_(std::move(opener)) {
    if (opener_.empty()) opener_ = find_program("xdg-open");
}

void DesktopBridge::started(const Intent& intent) {
    if (intent.action != android_intent::action_send) {
        Log::warning("the desktop only acts on send intents, not " + intent.action);
        return;
    }
    const auto streams = intent.streams();
    // A search from position 0 is a prefix test. An image intent without streams is shared as
    // text, and of several streams only the first is opened.
    if (intent.type.rfind("image/", 0) == 0 && !streams.empty()) {
        open_picture(streams.front());
    } else {
        share_text(intent);
    }
}

void DesktopBridge::share_text(const Intent& intent) {
    // SDL's clipboard needs its video subsystem, so without it the text goes to the log and no
    // toast appears.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info("share (no clipboard without a window): " + intent.text());
        return;
    }
    if (SDL_SetClipboardText(intent.text().c_str()) != 0) {
        Log::warning(std::string("could not put the share on the clipboard: ") + SDL_GetError());
        return;
    }
    device_.show_toast("Copied to the clipboard");
}

void DesktopBridge::open_picture(const std::string& address) {
    // Only a picture file we can see is handed over, and only by its absolute path, so the
    // viewer can never take it for an option or an address of another kind.
    const std::string scheme = "file://";
    const std::string path =
        address.rfind(scheme, 0) == 0 ? address.substr(scheme.size()) : std::string();
    if (path.empty() || path[0] != '/' || !files::exists(path)) {
        Log::warning("the picture to share is not a file: " + address);
        return;
    }
    if (opener_.empty() || !spawn_detached(opener_, {path})) {
        Log::warning("no viewer could be started for " + path);
        return;
    }
    device_.show_toast("Picture opened");
}

}  // namespace wingle
