#pragma once

#include <chrono>

#include "platform/app/backend.h"

namespace wingle {

// No window and no sound: frames of 1/60 s, paced to real time unless `fast`.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(bool fast) : fast_(fast), next_(clock::now()) {}
    bool begin_frame(Engine&) override { return true; }
    void render(Engine&) override {}
    void end_frame(Engine&) override;
    bool save_screenshot(Engine&, const std::string&) override { return false; }
    float frame_seconds() override { return 1.0f / 60.0f; }

  private:
    using clock = std::chrono::steady_clock;
    bool fast_;
    clock::time_point next_;
};

}  // namespace wingle
