#include "platform/device/desktop_device.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/device/curl_http_client.h"
#include "platform/device/desktop_bridge.h"
#include "platform/device/device_services.h"
#include "platform/device/file_reminder_scheduler.h"
#include "platform/device/sdl_haptics.h"

namespace wingle {

bool SdlUrlOpener::open(const std::string& url) {
    if (!allowed(url)) {
        Log::warning("refused to open " + url + ": only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool LoggingUrlOpener::open(const std::string& url) {
    if (!allowed(url)) {
        Log::warning("refused to open " + url + ": only http and https addresses are opened");
        return false;
    }
    Log::info("open " + url);
    return true;
}

// The desktop: libcurl, the clipboard and a picture viewer for shares, the reminders file, and in
// a window the gamepads' rumble.
void use_device_services(Device& device, bool windowed,
                         std::function<std::pair<int, int>()> canvas_size) {
    if (windowed) {
        device.set_urls(std::make_unique<SdlUrlOpener>());
        device.set_haptics(std::make_unique<SdlHaptics>());
    } else {
        device.set_urls(std::make_unique<LoggingUrlOpener>());
    }
    device.set_http(std::make_unique<CurlHttpClient>());
    device.set_bridge(std::make_unique<DesktopBridge>(device));
    device.set_screen_reader(std::make_unique<BlankScreenReader>(std::move(canvas_size)));
    // Without a data folder the reminders stay in memory with the progress.
    if (!device.app().data_dir.empty()) {
        device.set_reminders(std::make_unique<FileReminderScheduler>(
            device.app().data_dir, [&device] { return device.wall_clock(); }));
    }
}

}  // namespace wingle
