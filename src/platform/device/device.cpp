/*
 * Starts every service as a recording, blank or null version, so a device works before any setter
 * is called, and drives the polled ones once a frame.
 */
#include "platform/device/device.h"

#include <ctime>

namespace wingle {

Device::Device()
    : urls_(std::make_unique<RecordingUrlOpener>()),
      http_(std::make_unique<RecordingHttpClient>()),
      bridge_(std::make_unique<RecordingBridge>()),
      screen_(std::make_unique<BlankScreenReader>(1920, 1080)),
      reminders_(std::make_unique<RecordingReminderScheduler>()),
      haptics_(std::make_unique<NullHaptics>()),
      wall_clock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {
    // Both lambdas look up their member when called, so a data folder or screen reader set later
    // is used.
    capture_ = std::make_unique<FileScreenCapture>([this] { return app_.data_dir; },
                                                   [this] { return screen_->read(); });
}

Device::~Device() = default;

void Device::show_toast(std::string text, double seconds) {
    // Counts from the last poll: at 10 with the default 2.5 it ends at 12.5.
    toast_ = {std::move(text), now_ + seconds};
}

void Device::poll(double unscaled_now) {
    now_ = unscaled_now;
    http_->poll();
    capture_->poll();
}

}  // namespace wingle
