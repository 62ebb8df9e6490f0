/*
 * Shows the due reminders of a data folder in a single pass. The App overload opens the data
 * folder first, builds a display from the product's name and icon, and passes both with the
 * device's clock to the other overload, which delivers and logs the count.
 */
#include "app/reminder_delivery.h"

#include <cstdio>
#include <filesystem>

#include "platform/app/identity.h"
#include "platform/core/log.h"
#include "platform/device/file_reminder_scheduler.h"

namespace wingle {

int deliver_reminders(const std::string& data_dir, NotificationDisplay& display,
                      Device::wall_clock_fn now) {
    FileReminderScheduler scheduler(data_dir, std::move(now));
    const int shown = scheduler.deliver_due(display);
    Log::info(std::to_string(shown) + (shown == 1 ? " reminder" : " reminders") + " shown");
    return shown;
}

int deliver_reminders(App& app) {
    // Delivery runs beside a playing game: it takes neither the folder nor the progress file.
    std::string error;
    // Any result but owned ends with exit code 2, with or without a message.
    if (app.open_data_dir(error, false) != App::data_dir_use::owned) {
        if (!error.empty())
            std::fprintf(stderr, "%s: %s\n", identity().command.c_str(), error.c_str());
        return 2;
    }
    Device& device = app.engine().device();
    std::error_code ec;
    const auto icon = std::filesystem::absolute(App::asset_dir() + "/art/logo_wing.svg", ec);
    // A failed path lookup only costs the icon; delivery goes on.
    const auto display =
        make_notification_display(device.app().product_name, ec ? std::string() : icon.string());
    deliver_reminders(device.app().data_dir, *display, [&device] { return device.wall_clock(); });
    return 0;
}

}  // namespace wingle
