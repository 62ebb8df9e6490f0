/*
 * Shows browser notifications for the game by handing C++ strings to JavaScript, which goes
 * through the service worker or the page. The strings become JavaScript copies before anything
 * asynchronous starts, so the later callbacks read no C++ memory. A true result means only that
 * permission was there and showing was attempted, as the worker answers after the call has
 * returned.
 */
#include <emscripten.h>

#include "platform/device/notification_display.h"

namespace wingle {
namespace {

// Through the service worker where there is one (phone browsers allow only that), else the
// page's own Notification; false without the player's permission.
EM_JS(int, web_notify, (const char* title_c, const char* body_c, const char* icon_c), {
    if (typeof Notification == 'undefined' || Notification.permission != 'granted') return 0;
    var title = UTF8ToString(title_c);
    var options = {body : UTF8ToString(body_c)};
    var icon = UTF8ToString(icon_c);
    if (icon) options.icon = icon;
    var page = function() {
        // Browsers that refuse this constructor on a page throw here; the error ends as a console
        // warning.
        try {
            new Notification(title, options);
        } catch (e) {
            console.warn('a reminder could not be shown: ' + e);
        }
    };
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
        navigator.serviceWorker.ready
            .then(function(r) { return r.showNotification(title, options); })
            .catch(page);
    } else {
        page();
    }
    return 1;
});

class web_notification_display : public NotificationDisplay {
  public:
    bool show(const std::string& title, const std::string& message) override {
        // Zero comes back only for missing support or permission.
        return web_notify(title.c_str(), message.c_str(), "") != 0;
    }
};

}  // namespace

std::unique_ptr<NotificationDisplay> make_notification_display(const std::string&, std::string) {
    return std::make_unique<web_notification_display>();
}

}  // namespace wingle
