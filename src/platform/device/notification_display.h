#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wingle {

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

// libnotify: the desktop's notification service over D-Bus.
class LibnotifyDisplay : public NotificationDisplay {
  public:
    // `icon` is an icon name or the path of a picture.
    LibnotifyDisplay(const std::string& app_name, std::string icon);
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;
    bool show(const std::string& title, const std::string& message) override;

  private:
    std::string icon_;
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
