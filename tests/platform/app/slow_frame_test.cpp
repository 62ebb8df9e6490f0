// A frame that takes over 20 ms is logged with where its time went; the first (the start-up) and
// frames that take their time are not.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/app.h"
#include "platform/app/backend.h"

namespace wingle::testing {
namespace {

// Frames that present at once, except the ones asked to stall.
class StallingBackend : public Backend {
  public:
    explicit StallingBackend(std::vector<int> stall_ms) : stall_ms_(std::move(stall_ms)) {}
    bool begin_frame(Engine&) override { return true; }
    void render(Engine&) override {}
    void end_frame(Engine&) override {
        const size_t i = static_cast<size_t>(frame_++);
        if (i < stall_ms_.size() && stall_ms_[i] > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(stall_ms_[i]));
    }
    bool save_screenshot(Engine&, const std::string&) override { return false; }
    float frame_seconds() override { return 1.0f / 60; }
    std::string frame_report() const override { return "what the drawing did"; }

  private:
    std::vector<int> stall_ms_;
    long frame_ = 0;
};

std::vector<std::string> slow_lines(std::vector<int> stall_ms) {
    std::vector<std::string> lines;
    Log::set_listener([&](log_level level, std::string_view line) {
        if (level == log_level::debug && line.find("slow frame") != std::string_view::npos)
            lines.emplace_back(line);
    });
    Options o;
    o.quit_after = (static_cast<double>(stall_ms.size()) + 0.5) / 60;
    App app(o);
    app.set_backend(std::make_unique<StallingBackend>(std::move(stall_ms)));
    app.run();
    Log::set_listener(nullptr);
    return lines;
}

TEST(SlowFrames, EachIsLoggedWithItsPartsAndWhatTheDrawingDid) {
    // The first frame stalls too, but it holds the start-up.
    const auto lines = slow_lines({40, 0, 0, 40, 0, 0});
    const std::string* stalled = nullptr;
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("slow frame 1:"), std::string::npos) << l;
        if (l.find("slow frame 4:") != std::string::npos) stalled = &l;
    }
    ASSERT_NE(stalled, nullptr);
    EXPECT_NE(stalled->find("present and the wait for the next"), std::string::npos) << *stalled;
    EXPECT_NE(stalled->find("what the drawing did"), std::string::npos) << *stalled;
}

}  // namespace
}  // namespace wingle::testing
