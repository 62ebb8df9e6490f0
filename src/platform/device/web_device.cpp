#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/device/file_reminder_scheduler.h"
#include "platform/device/notification_display.h"
#include "platform/device/web_bridge.h"
#include "platform/device/web_haptics.h"
#include "platform/device/web_http_client.h"
#include "platform/prefs/web_storage.h"

namespace wingle {
namespace {

EM_JS(int, open_in_new_tab, (const char* url), {
    // noopener: the store's page gets no handle on the game's page.
    return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
});

class web_url_opener : public UrlOpener {
  public:
    bool open(const std::string& url) override {
        if (!allowed(url)) {
            Log::warning("refused to open " + url + ": only http and https addresses are opened");
            return false;
        }
        // A browser that opened the tab with noopener may still answer null; that is not a
        // failure it can tell.
        open_in_new_tab(url.c_str());
        Log::info("open " + url);
        return true;
    }
};

// The same reminders.json as the desktop keeps, in the page's storage, saved as soon as it
// changes, so the installed app's service worker can read it from IndexedDB (see web_pre.js).
class web_reminder_scheduler : public ReminderScheduler {
  public:
    web_reminder_scheduler(std::string data_dir, FileReminderScheduler::wall_clock now)
        : file_(std::move(data_dir), std::move(now)) {}
    std::int32_t schedule(const Reminder& reminder) override {
        const std::int32_t id = file_.schedule(reminder);
        sync_web_storage();
        return id;
    }
    void cancel(std::int32_t id) override {
        file_.cancel(id);
        sync_web_storage();
    }
    void deliver_due() {
        const auto display = make_notification_display({}, {});
        if (file_.deliver_due(*display) > 0) sync_web_storage();
    }

  private:
    FileReminderScheduler file_;
};

web_reminder_scheduler* reminders = nullptr;

}  // namespace

// The browser has no scheduler that wakes a closed page: due reminders are shown when the game
// opens, and again once the player allows notifications (asked after a tap, never at load).
void use_device_services(Device& device, bool, std::function<std::pair<int, int>()> canvas_size) {
    device.set_urls(std::make_unique<web_url_opener>());
    device.set_http(std::make_unique<WebHttpClient>());
    device.set_bridge(std::make_unique<WebBridge>(device));
    device.set_haptics(std::make_unique<WebHaptics>());
    device.set_screen_reader(std::make_unique<BlankScreenReader>(std::move(canvas_size)));
    auto r = std::make_unique<web_reminder_scheduler>(device.app().data_dir,
                                                      [&device] { return device.wall_clock(); });
    reminders = r.get();
    reminders->deliver_due();
    device.set_reminders(std::move(r));
    EM_ASM({
        if (typeof Notification == 'undefined' || Notification.permission != 'default') return;
        var ask = function() {
            window.removeEventListener('pointerup', ask, true);
            Notification.requestPermission().then(function(p) {
                if (p == 'granted') Module._wingle_notifications_allowed();
            });
        };
        window.addEventListener('pointerup', ask, true);
    });
}

}  // namespace wingle

extern "C" EMSCRIPTEN_KEEPALIVE void wingle_notifications_allowed() {
    if (wingle::reminders) wingle::reminders->deliver_due();
}
