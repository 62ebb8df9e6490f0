#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wingle {

// Facts about the app that the phone knows: its display name, package identifier and store page.
struct AppInfo {
    std::string product_name = "Wingle Vrink";
    std::string package_id = "com.wingle.vrink";
    std::string store_details_url;  // the store's details-page address; the package id follows it
    std::string data_dir;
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

// The phone's services, one seam each, with recording versions for tests and headless runs.
class Device {
  public:
    Device() : urls_(std::make_unique<RecordingUrlOpener>()) {}
    virtual ~Device() = default;

    AppInfo& app() { return app_; }
    UrlOpener& urls() { return *urls_; }
    void set_urls(std::unique_ptr<UrlOpener> u) { urls_ = std::move(u); }

  private:
    AppInfo app_;
    std::unique_ptr<UrlOpener> urls_;
};

}  // namespace wingle
