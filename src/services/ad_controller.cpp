/*
 * Renews the daily reminders from a routine that handles one slot a frame. The saved id of each
 * slot links one launch to the next: it is used to cancel the old reminder, then overwritten with
 * the new one's.
 */
#include "services/ad_controller.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"
#include "state/saved_keys.h"

namespace wingle {
namespace {

constexpr int reminder_slots = 10;
constexpr std::int64_t seconds_a_day = 86400;

}  // namespace

std::string reminder_message(const std::string& product_name) {
    return "It's been so long since you have played " + product_name + " Tap here to play now";
}

Reminder reminder_for(const std::string& product_name, std::int64_t delay_seconds) {
    return Reminder{.delay_seconds = delay_seconds,
                    .title = product_name,
                    .message = reminder_message(product_name),
                    .small_icon_color = {0, 0.6f, 1, 1},
                    .icon = small_icon::bell};
}

void AdController::awake() {
    if (Instance.valid()) {
        engine().destroy(object());
        return;
    }
    Instance = this;
    engine().keep_across_loads(object());
}

void AdController::start() {
    // Only the copy that claimed Instance in awake goes on; a second routine would work through
    // the same slots and ids.
    if (Instance.get_or_null() != this) return;
    start_routine(SendLocalNotification());
}

Routine AdController::SendLocalNotification() {
    // Not before the first frame is on screen: each slot rewrites the reminders and the progress,
    // which that frame would wait for.
    co_await next_frame();
    std::int64_t delay = 0;
    for (int i = 1; i <= reminder_slots; ++i) {
        const Saved_Int reminder = keys::notification(i);
        PrefsStore& prefs = engine().prefs();
        ReminderScheduler& scheduler = engine().device().reminders();
        // This must come before the write below, which replaces the only record of the old id. A
        // slot never saved has nothing to cancel.
        if (reminder.present(prefs)) scheduler.cancel(reminder.read(prefs));
        // Raised before use, so slot 1 waits 86400 seconds and slot 10 waits 864000.
        delay += seconds_a_day;
        Reminder content = reminder_for(engine().device().app().product_name, delay);
        content.slot = i;
        const std::int32_t id = scheduler.schedule(content);
        reminder.write(prefs, id);
        co_await end_of_frame();
    }
}

}  // namespace wingle
