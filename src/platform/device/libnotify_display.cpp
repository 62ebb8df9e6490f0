/*
 * Loads libnotify at run time and shows notifications through a table of function pointers, so no
 * call here names a library function directly. The constructor opens the library, fills the table
 * and then initialises libnotify; `ready_` turns true only when all three worked. Both show() and
 * the destructor test `ready_` before they touch the table, so a failed start leaves an object
 * whose show() just returns false.
 */
#include <libnotify/notify.h>

#include "platform/core/log.h"
#include "platform/device/notification_display.h"
#include "platform/device/system_library.h"

namespace wingle {

// The part of libnotify (and of the GLib it links) that the display calls.
struct notify_functions {
    // decltype takes only the type from the header and never evaluates the name, so the signature
    // stays in step without needing the symbol at link time.
    decltype(&::notify_init) init = nullptr;
    decltype(&::notify_uninit) uninit = nullptr;
    decltype(&::notify_notification_new) notification_new = nullptr;
    decltype(&::notify_notification_show) notification_show = nullptr;
    decltype(&::g_object_unref) object_unref = nullptr;
    decltype(&::g_error_free) error_free = nullptr;

    // Stops at the first function that is missing, so `why` names that one.
    bool find_in(LibraryLoader& l, std::string& why) {
        return find_function(l, "notify_init", init, why) &&
               find_function(l, "notify_uninit", uninit, why) &&
               find_function(l, "notify_notification_new", notification_new, why) &&
               find_function(l, "notify_notification_show", notification_show, why) &&
               find_function(l, "g_object_unref", object_unref, why) &&
               find_function(l, "g_error_free", error_free, why);
    }
};

namespace {

// Debian's libnotify4, which the package depends on.
constexpr const char* notify_soname = "libnotify.so.4";

std::shared_ptr<const notify_functions> open_notify(LibraryLoader& library, std::string& why) {
    auto notify = std::make_shared<notify_functions>();
    std::string problem;
    if (!library.open(notify_soname, problem) || !notify->find_in(library, problem)) {
        why = std::string(notify_soname) + ": " + problem;
        return nullptr;
    }
    return notify;
}

}  // namespace

std::unique_ptr<NotificationDisplay> make_notification_display(const std::string& app_name,
                                                               std::string icon) {
    return std::make_unique<LibnotifyDisplay>(app_name, std::move(icon));
}

LibnotifyDisplay::LibnotifyDisplay(const std::string& app_name, std::string icon,
                                   std::unique_ptr<LibraryLoader> library)
    : icon_(std::move(icon)) {
    // The loader goes away once construction is over while `notify_` keeps its pointers, so a
    // loader passed in must leave its library open, as the system's does.
    if (!library) library = make_system_library_loader();
    std::string why;
    notify_ = open_notify(*library, why);
    if (!notify_) {
        Log::warning("reminders cannot be shown: " + why);
        return;
    }
    ready_ = notify_->init(app_name.c_str());
    if (!ready_) Log::warning("the desktop's notification service cannot be reached");
}

LibnotifyDisplay::~LibnotifyDisplay() {
    if (ready_) notify_->uninit();
}

bool LibnotifyDisplay::show(const std::string& title, const std::string& message) {
    if (!ready_) return false;
    NotifyNotification* n = notify_->notification_new(title.c_str(), message.c_str(),
                                                      icon_.empty() ? nullptr : icon_.c_str());
    // GLib expects a null error on entry and sets it only on failure; the caller then owns it, so
    // its message is read before it is freed.
    GError* error = nullptr;
    const bool shown = notify_->notification_show(n, &error);
    if (!shown) {
        Log::warning(std::string("a reminder could not be shown: ") +
                     (error ? error->message : "no reason given"));
    }
    if (error) notify_->error_free(error);
    notify_->object_unref(n);
    return shown;
}

}  // namespace wingle
