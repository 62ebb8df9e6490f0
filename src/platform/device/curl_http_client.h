#pragma once

#include <chrono>
#include <map>

#include "platform/device/http_client.h"

namespace wingle {

// GET through libcurl's multi interface: transfers move on only in poll(), on the main thread,
// without blocking. TLS certificates are verified; a request gets `time_limit` in all, follows at
// most a few redirects and only to https, and an answer beyond a small size is cut off. Under
// WINGLE_OFFLINE only literal loopback addresses are asked, without redirects or proxies.
class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(std::chrono::milliseconds time_limit = std::chrono::seconds(10));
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
    void finish(void* easy, int result);

    void* multi_ = nullptr;
    std::chrono::milliseconds time_limit_;
    std::map<void*, std::unique_ptr<transfer>> transfers_;
};

}  // namespace wingle
