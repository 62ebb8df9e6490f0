#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wingle {

class LibraryLoader;
struct notify_functions;

// Shows one notification now, through the desktop's notification service.
class NotificationDisplay {
  public:
    virtual ~NotificationDisplay() = default;
    // False when it could not be shown (no notification service, say).
    virtual bool show(const std::string& title, const std::string& message) = 0;
};

// The platform's notification service; `icon` is an icon name or the path of a picture.
std::unique_ptr<NotificationDisplay> make_notification_display(const std::string& app_name,
                                                               std::string icon);

// libnotify: the desktop's notification service over D-Bus. The library is opened here, from the
// system's library folders; without it nothing is shown, as without a notification service.
class LibnotifyDisplay : public NotificationDisplay {
  public:
    // `icon` is an icon name or the path of a picture; `library` stands in for the system's
    // libnotify (tests), null: the system's.
    LibnotifyDisplay(const std::string& app_name, std::string icon,
                     std::unique_ptr<LibraryLoader> library = nullptr);
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;
    bool show(const std::string& title, const std::string& message) override;

  private:
    std::string icon_;
    std::shared_ptr<const notify_functions> notify_;
    bool ready_ = false;
};

// Keeps what it was asked to show; `works` false acts out a missing notification service.
class RecordingNotificationDisplay : public NotificationDisplay {
  public:
    struct shown_notification {
        std::string title, message;
    };
    bool show(const std::string& title, const std::string& message) override {
        if (!works) return false;
        shown.push_back({title, message});
        return true;
    }
    std::vector<shown_notification> shown;
    bool works = true;
};

}  // namespace wingle
