#include "platform/device/file_reminder_scheduler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/device/file_lock.h"

namespace wingle {
namespace {

using json = nlohmann::json;

json to_json(const PendingReminder& r) {
    const Color& c = r.content.small_icon_color;
    return {{"id", r.id},
            {"due", r.due},
            {"title", r.content.title},
            {"message", r.content.message},
            {"small_icon_color", {c.r, c.g, c.b, c.a}},
            {"small_icon", "bell"}};
}

PendingReminder from_json(const json& j) {
    PendingReminder r;
    r.id = j.at("id").get<std::int32_t>();
    r.due = j.at("due").get<std::int64_t>();
    r.content.title = j.value("title", "");
    r.content.message = j.value("message", "");
    if (auto c = j.find("small_icon_color"); c != j.end() && c->is_array() && c->size() == 4) {
        r.content.small_icon_color = {(*c)[0].get<float>(), (*c)[1].get<float>(),
                                      (*c)[2].get<float>(), (*c)[3].get<float>()};
    }
    return r;
}

}  // namespace

FileReminderScheduler::FileReminderScheduler(std::string data_dir, wall_clock now)
    : dir_(std::move(data_dir)),
      path_(dir_ + "/reminders.json"),
      now_(std::move(now)),
      random_(std::random_device{}()) {}

std::int32_t FileReminderScheduler::schedule(const Reminder& reminder) {
    file_lock lock(dir_ + "/reminders.lock");
    auto reminders = read();
    PendingReminder r{fresh_id(reminders), now_() + reminder.delay_seconds, reminder};
    r.content.delay_seconds = 0;
    reminders.push_back(r);
    if (!write(reminders)) Log::warning("cannot save the reminder in " + path_);
    return r.id;
}

void FileReminderScheduler::cancel(std::int32_t id) {
    file_lock lock(dir_ + "/reminders.lock");
    auto reminders = read();
    const auto before = reminders.size();
    std::erase_if(reminders, [id](const PendingReminder& r) { return r.id == id; });
    if (reminders.size() != before && !write(reminders))
        Log::warning("cannot save the cancelled reminder in " + path_);
}

std::vector<PendingReminder> FileReminderScheduler::pending() const {
    file_lock lock(dir_ + "/reminders.lock");
    auto reminders = read();
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const auto& a, const auto& b) { return a.due < b.due; });
    return reminders;
}

int FileReminderScheduler::deliver_due(NotificationDisplay& display) {
    std::vector<PendingReminder> due;
    {
        file_lock lock(dir_ + "/reminders.lock");
        const std::int64_t now = now_();
        for (auto& r : read()) {
            if (r.due <= now) due.push_back(r);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.due < b.due; });
    // Showing can wait on the notification service, so it happens outside the lock.
    std::vector<std::int32_t> shown;
    for (auto& r : due) {
        if (display.show(r.content.title, r.content.message)) shown.push_back(r.id);
    }
    if (shown.empty()) return 0;
    file_lock lock(dir_ + "/reminders.lock");
    auto reminders = read();
    std::erase_if(reminders, [&](const PendingReminder& r) {
        return std::find(shown.begin(), shown.end(), r.id) != shown.end();
    });
    if (!write(reminders)) Log::warning("cannot drop the shown reminders from " + path_);
    return static_cast<int>(shown.size());
}

std::vector<PendingReminder> FileReminderScheduler::read() const {
    std::vector<PendingReminder> out;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return out;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json j = json::parse(text.str());
        for (const json& item : j.at("reminders")) out.push_back(from_json(item));
    } catch (const std::exception& e) {
        // A broken file would block every later schedule; keep it aside for a look and go on.
        out.clear();
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".broken", ec);
        Log::warning("cannot read " + path_ + " (" + e.what() + "); moved it to " + path_ +
                     ".broken");
    }
    return out;
}

bool FileReminderScheduler::write(const std::vector<PendingReminder>& reminders) const {
    json list = json::array();
    for (auto& r : reminders) list.push_back(to_json(r));
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << json{{"reminders", list}}.dump(2) << '\n';
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    return !ec;
}

std::int32_t FileReminderScheduler::fresh_id(const std::vector<PendingReminder>& taken) {
    // Random ids: a lost file cannot make a new reminder reuse an id an old launch saved.
    std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
    while (true) {
        const std::int32_t id = pick(random_);
        if (std::none_of(taken.begin(), taken.end(), [id](auto& r) { return r.id == id; }))
            return id;
    }
}

}  // namespace wingle
