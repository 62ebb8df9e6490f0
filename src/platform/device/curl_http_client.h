#pragma once

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/http_client.h"

namespace wingle {

class LibraryLoader;
struct curl_functions;

// GET through libcurl's multi interface: transfers move on only in poll(), on the main thread,
// without blocking. TLS certificates are verified; a request gets `time_limit` in all, follows at
// most a few redirects and only to https, and an answer beyond a small size is cut off. Under
// WINGLE_OFFLINE only literal loopback addresses are asked, without redirects or proxies.
//
// libcurl is opened with the first request, on a thread of its own (the frame goes on meanwhile),
// from the system's library folders; without it every request fails as one that finds no network.
class CurlHttpClient : public HttpClient {
  public:
    // `library` stands in for the system's libcurl (tests); null: the system's.
    explicit CurlHttpClient(std::chrono::milliseconds time_limit = std::chrono::seconds(10),
                            std::shared_ptr<LibraryLoader> library = nullptr);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle get(const std::string& url) override;
    void poll() override;

    struct transfer {
        HttpRequestHandle request;
        char error[256] = {};
        struct body_count {
            std::size_t received = 0;
            bool too_big = false;
        } body;
    };

  private:
    // What opening libcurl came to: its functions, or why there are none.
    struct opened {
        std::shared_ptr<const curl_functions> curl;
        std::string why;
    };
    bool library_ready();
    void begin(const HttpRequestHandle& request);
    void finish(void* easy, int result);

    std::chrono::milliseconds time_limit_;
    std::shared_ptr<LibraryLoader> library_;
    std::future<opened> opening_;
    std::optional<opened> opened_;
    std::shared_ptr<const curl_functions> curl_;  // null until opened, or when it cannot be
    void* multi_ = nullptr;
    std::vector<HttpRequestHandle> waiting_;  // asked for while libcurl was being opened
    std::map<void*, std::unique_ptr<transfer>> transfers_;
};

}  // namespace wingle
