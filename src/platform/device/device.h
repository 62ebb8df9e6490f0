#pragma once

// The phone's services, reached through engine.device():
//   app()     product name, package id, store details address, data_url, data folder.
//   urls()    open(url): http and https only.
//   http()    get(url) returns an HttpRequestHandle at once; the engine polls the transfer once a
//             frame. Watch done() from a routine (co_await next_frame() between checks), then
//             succeeded() and describe() ("GET <url>: 200" / "GET <url> failed: <why>") for the
//             log line. Tests: RecordingHttpClient (finish()/fail() a request, or answer_with).
//   bridge()  the Android object bridge (create, get_static, call, call_static under the Android
//             names). Default RecordingBridge: tests read started_intents.
//   toast()   a short note for the renderer to draw while toast().until > now().
//   screen()  reads the last drawn frame (the renderer sets its own with set_screen_reader);
//   capture() writes a PNG of the screen into the data folder at the end of a later frame.
//   reminders() schedules local notifications and cancels them by id.
//   haptics() pulses the device's vibration, where it has one (nothing headless).
//   wall_clock() seconds since 1970, replaceable for tests.
// The game-link share is Share_Game_1(engine) in flow/game_link_share.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/haptics.h"
#include "platform/device/http_client.h"
#include "platform/device/reminder_scheduler.h"
#include "platform/device/screen_capture.h"
#include "platform/device/screen_reader.h"
#include "platform/device/simulated_bridge.h"

namespace wingle {

// Facts about the app that the phone knows: its display name, package identifier and store page.
struct AppInfo {
    std::string product_name;
    std::string package_id;
    std::string store_details_url;  // the store's details-page address; the package id follows it
    std::string data_url;           // the page the home screen fetches once
    std::string data_dir;
    // Where what can be made again is kept across launches (rasters); safe to delete.
    std::string cache_dir;
};

// Opens web addresses in the phone's browser or store. Only http and https are ever opened.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address was refused (not http or https) or could not be handed over.
    virtual bool open(const std::string& url) = 0;
    static bool allowed(const std::string& url);
};

// Keeps the addresses it was asked to open; the headless game and the tests use it.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override {
        if (!allowed(url)) return false;
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// A short on-screen note (the desktop's stand-in for a share sheet); drawn while until > now, in
// unscaled game seconds.
struct Toast {
    std::string text;
    double until = 0;
};

// The phone's services, one seam each, with recording versions for tests and headless runs.
class Device {
  public:
    Device();
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    AppInfo& app() { return app_; }
    UrlOpener& urls() { return *urls_; }
    void set_urls(std::unique_ptr<UrlOpener> u) { urls_ = std::move(u); }
    HttpClient& http() { return *http_; }
    void set_http(std::unique_ptr<HttpClient> h) { http_ = std::move(h); }
    ObjectBridge& bridge() { return *bridge_; }
    void set_bridge(std::unique_ptr<ObjectBridge> b) { bridge_ = std::move(b); }
    ScreenReader& screen() { return *screen_; }
    void set_screen_reader(std::unique_ptr<ScreenReader> r) { screen_ = std::move(r); }
    ScreenCapture& capture() { return *capture_; }
    void set_capture(std::unique_ptr<ScreenCapture> c) { capture_ = std::move(c); }
    ReminderScheduler& reminders() { return *reminders_; }
    void set_reminders(std::unique_ptr<ReminderScheduler> r) { reminders_ = std::move(r); }
    Haptics& haptics() { return *haptics_; }
    void set_haptics(std::unique_ptr<Haptics> h) { haptics_ = std::move(h); }

    using wall_clock_fn = std::function<std::int64_t()>;
    std::int64_t wall_clock() const { return wall_clock_(); }
    void set_wall_clock(wall_clock_fn fn) { wall_clock_ = std::move(fn); }

    Toast& toast() { return toast_; }
    void show_toast(std::string text, double seconds = 2.5);
    // Unscaled game time of the last poll.
    double now() const { return now_; }

    // Once a frame, after the frame is drawn: moves transfers on, writes due screen captures.
    void poll(double unscaled_now);

  private:
    AppInfo app_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<ObjectBridge> bridge_;
    std::unique_ptr<ScreenReader> screen_;
    std::unique_ptr<ScreenCapture> capture_;
    std::unique_ptr<ReminderScheduler> reminders_;
    std::unique_ptr<Haptics> haptics_;
    wall_clock_fn wall_clock_;
    Toast toast_;
    double now_ = 0;
};

}  // namespace wingle
