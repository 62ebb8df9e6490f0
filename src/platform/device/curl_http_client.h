#pragma once

#include <chrono>
#include <map>

#include "platform/device/http_client.h"

namespace wingle {

// GET through libcurl's multi interface: transfers move on only in poll(), on the main thread,
// without blocking. TLS certificates are verified; a request gets `time_limit` in all.
class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(std::chrono::milliseconds time_limit = std::chrono::seconds(10));
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle get(const std::string& url) override;
    void poll() override;

  private:
    struct transfer {
        HttpRequestHandle request;
        char error[256] = {};
    };
    void finish(void* easy, int result);

    void* multi_ = nullptr;
    std::chrono::milliseconds time_limit_;
    std::map<void*, std::unique_ptr<transfer>> transfers_;
};

}  // namespace wingle
