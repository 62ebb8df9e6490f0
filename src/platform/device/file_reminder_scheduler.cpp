/*
 * Keeps reminders in one JSON file and shows those that are due. Scheduling, cancelling and both
 * delivery steps take the lock, read the whole list, change it and replace the file. A delivery
 * loops: take_next_due marks one reminder, the display shows it, and settle drops or unmarks it.
 * read and write take no lock themselves, so their caller must hold it. The lock must not be taken
 * twice in one call chain, as the second flock would wait for the first for ever.
 */
#include "platform/device/file_reminder_scheduler.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/device/file_lock.h"

namespace wingle {
namespace {

using json = nlohmann::json;

// Ten reminders take a few kilobytes; a file far larger is not this game's to read through.
constexpr std::size_t max_reminders_file_size = std::size_t{1} << 20;

json to_json(const PendingReminder& r) {
    const Color& c = r.content.small_icon_color;
    return {{"id", r.id},
            {"due", r.due},
            {"title", r.content.title},
            {"message", r.content.message},
            {"small_icon_color", {c.r, c.g, c.b, c.a}},
            {"small_icon", "bell"},
            {"slot", r.content.slot},
            {"delivering", r.delivering}};
}

PendingReminder from_json(const json& j) {
    PendingReminder r;
    // The id and due time are required: a missing one throws, and read() then sets the whole file
    // aside. The other fields fall back to defaults when absent.
    r.id = j.at("id").get<std::int32_t>();
    r.due = j.at("due").get<std::int64_t>();
    r.content.title = j.value("title", "");
    r.content.message = j.value("message", "");
    r.content.slot = j.value("slot", 0);
    r.delivering = j.value("delivering", false);
    // A colour that is not a list of exactly four leaves the default in place.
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
    // A new reminder in slot 2 removes those pending in slots 0 and 2 but keeps slot 1; one in
    // slot 0 removes nothing.
    if (reminder.slot != 0) {
        std::erase_if(reminders, [&](const PendingReminder& p) {
            return p.content.slot == reminder.slot || p.content.slot == 0;
        });
    }
    // The due time is absolute: at 1000 with a delay of 60 it is 1060. The id is picked after the
    // removals, so it differs from those still pending.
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
    // An unknown id changes nothing, so the file is not rewritten.
    if (reminders.size() != before && !write(reminders))
        Log::warning("cannot save the cancelled reminder in " + path_);
}

std::vector<PendingReminder> FileReminderScheduler::pending() const {
    file_lock lock(dir_ + "/reminders.lock");
    auto reminders = read();
    // Reminders due at the same second keep their order in the file.
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const auto& a, const auto& b) { return a.due < b.due; });
    return reminders;
}

int FileReminderScheduler::deliver_due(NotificationDisplay& display) {
    int shown = 0;
    std::vector<std::int32_t> not_shown;
    while (auto r = take_next_due(not_shown)) {
        // Showing can wait on the notification service, so it happens outside the lock.
        const bool ok = display.show(r->content.title, r->content.message);
        settle(r->id, ok);
        if (ok) {
            ++shown;
        } else {
            // settle() leaves this one pending and still due, so without the skip list the loop
            // would take it again and might never end.
            not_shown.push_back(r->id);
        }
    }
    return shown;
}

std::optional<PendingReminder> FileReminderScheduler::take_next_due(
    const std::vector<std::int32_t>& skipped) {
    file_lock lock(dir_ + "/reminders.lock");
    auto reminders = read();
    // The size before the clean-up tells whether marked reminders were dropped, which must be
    // saved even when nothing is due.
    const auto before = reminders.size();
    // Marked by a delivery that was killed before it dropped them: perhaps shown already.
    std::erase_if(reminders, [](const PendingReminder& r) { return r.delivering; });
    const std::int64_t now = now_();
    // Points into the list, so nothing may be added or erased until it has been copied out.
    PendingReminder* next = nullptr;
    for (auto& r : reminders) {
        if (r.due > now || std::find(skipped.begin(), skipped.end(), r.id) != skipped.end())
            continue;
        // Earliest due wins, and the first in the file on a tie: at 100, dues of 90, 70 and 120
        // pick 70.
        if (!next || r.due < next->due) next = &r;
    }
    if (!next && reminders.size() == before) return std::nullopt;
    if (next) next->delivering = true;
    if (!write(reminders, true)) {
        Log::warning("cannot mark the reminder being shown in " + path_);
        return std::nullopt;  // showing it now could show it again next time
    }
    // Only the clean-up needed saving here.
    if (!next) return std::nullopt;
    return *next;
}

void FileReminderScheduler::settle(std::int32_t id, bool shown) {
    file_lock lock(dir_ + "/reminders.lock");
    // Reads again because the game may have changed the list while the notification was being
    // shown; an id cancelled meanwhile is simply not found.
    auto reminders = read();
    for (auto it = reminders.begin(); it != reminders.end(); ++it) {
        if (it->id != id) continue;
        if (shown) {
            reminders.erase(it);
        } else {
            it->delivering = false;
        }
        // Erasing invalidates the iterator, so the loop must stop here.
        break;
    }
    if (!write(reminders, true)) Log::warning("cannot drop the shown reminder from " + path_);
}

std::vector<PendingReminder> FileReminderScheduler::read() const {
    std::vector<PendingReminder> out;
    std::string text, problem;
    switch (regular_file::read(path_, max_reminders_file_size, text, problem)) {
        case regular_file::read_result::missing:
            return out;
        case regular_file::read_result::ok:
            try {
                const json j = json::parse(text);
                for (const json& item : j.at("reminders")) out.push_back(from_json(item));
                return out;
            } catch (const std::exception& e) {
                problem = e.what();
            }
            break;
        case regular_file::read_result::too_big:
        case regular_file::read_result::unreadable:
            break;
    }
    // A broken file would block every later schedule; keep it aside for a look and go on.
    out.clear();
    std::error_code ec;
    // The error code form keeps a failed rename from throwing; an earlier .broken file is
    // replaced.
    std::filesystem::rename(path_, path_ + ".broken", ec);
    Log::warning("cannot read " + path_ + " (" + problem + "); moved it to " + path_ + ".broken");
    return out;
}

bool FileReminderScheduler::write(const std::vector<PendingReminder>& reminders,
                                  bool durable) const {
    json list = json::array();
    for (auto& r : reminders) list.push_back(to_json(r));
    // The new list is written beside the old file and renamed over it, so a failure before the
    // rename leaves the old list whole.
    const std::string temp = path_ + ".tmp";
    const int fd = regular_file::create_new(temp);
    if (fd < 0) return false;
    // A delivery's mark of what it is about to show must hold whatever comes; the game's own
    // changes, made during frames, need not wait for the disk.
    bool ok = regular_file::write_all(fd, json{{"reminders", list}}.dump(2) + "\n") &&
              (!durable || ::fsync(fd) == 0);
    // The close stands first so the descriptor is released even when writing failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path_.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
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
