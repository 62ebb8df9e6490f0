#include "platform/device/device.h"

namespace wingle {

Device::Device()
    : urls_(std::make_unique<RecordingUrlOpener>()),
      http_(std::make_unique<RecordingHttpClient>()),
      bridge_(std::make_unique<RecordingBridge>()) {}

Device::~Device() = default;

void Device::show_toast(std::string text, double seconds) {
    toast_ = {std::move(text), now_ + seconds};
}

void Device::poll(double unscaled_now) {
    now_ = unscaled_now;
    http_->poll();
}

}  // namespace wingle
