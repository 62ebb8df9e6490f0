/*
 * Shows notifications through libnotify. The constructor starts the library and remembers whether
 * that worked; without it show() returns false at once and the destructor has nothing to shut
 * down.
 */
#include <libnotify/notify.h>

#include "platform/core/log.h"
#include "platform/device/notification_display.h"

namespace wingle {

std::unique_ptr<NotificationDisplay> make_notification_display(const std::string& app_name,
                                                               std::string icon) {
    return std::make_unique<LibnotifyDisplay>(app_name, std::move(icon));
}

LibnotifyDisplay::LibnotifyDisplay(const std::string& app_name, std::string icon)
    : icon_(std::move(icon)) {
    ready_ = notify_init(app_name.c_str());
    if (!ready_) Log::warning("the desktop's notification service cannot be reached");
}

LibnotifyDisplay::~LibnotifyDisplay() {
    if (ready_) notify_uninit();
}

bool LibnotifyDisplay::show(const std::string& title, const std::string& message) {
    if (!ready_) return false;
    // A null icon asks for none, where an empty string would be passed on as a name.
    NotifyNotification* n = notify_notification_new(title.c_str(), message.c_str(),
                                                    icon_.empty() ? nullptr : icon_.c_str());
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (!shown) {
        Log::warning(std::string("a reminder could not be shown: ") +
                     (error ? error->message : "no reason given"));
    }
    // The error and the notification both belong to this call, so they are released whether or not
    // showing worked.
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(n));
    return shown;
}

}  // namespace wingle
