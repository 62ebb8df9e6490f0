#pragma once

#include <chrono>
#include <map>

#include "platform/device/http_client.h"

struct emscripten_fetch_t;

namespace wingle {

// GET through the browser's fetch (emscripten_fetch): the browser moves the transfer on and calls
// back between frames. A request gets `time_limit` in all; under WINGLE_OFFLINE only this machine
// is asked.
class WebHttpClient : public HttpClient {
  public:
    explicit WebHttpClient(std::chrono::milliseconds time_limit = std::chrono::seconds(10));
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    HttpRequestHandle get(const std::string& url) override;

  private:
    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch, bool ok);

    std::chrono::milliseconds time_limit_;
    std::map<emscripten_fetch_t*, HttpRequestHandle> transfers_;
};

}  // namespace wingle
